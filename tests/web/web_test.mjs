// The browser build played in Debian's headless Chromium: a click while the page still loads
// starts the game once it can, the title picture is the headless kit's, a tap during a pause is
// not taken after it, Enter starts a game, an arrow moves the character, the pause, sound and
// fullscreen buttons work and leave the keys with the game, the marks are drawn into the
// picture, a game ends in the ranking and its score shows beside the canvas, a reload keeps the
// high score, a save the browser's storage refuses says "not saved" on the ranking screen,
// damaged storage is reported, the canvas is sharp at 125 % and 150 % display scaling, the page
// plays offline after its first visit, and no request fails (but the leaderboard probe, which a
// plain web server refuses) and the console stays free of errors.
// Replays: a game played in the page is kept in its storage, its download is a replay the desktop
// tool verifies with the ranking's score, a game under way when the page reloads is kept marked
// unfinished and the kept games are back after it, ?watch= plays a desktop-recorded replay to its ranking with its score, another
// site's address and a damaged file are refused with a message on the page, the file picker
// starts watching, Space pauses it under its marks and Escape stops it, and watching changes
// nothing the storage keeps.
//   node web_test.mjs SITE_DIR REFERENCE_TITLE_PNG TITLE_PASS SERVED_DIR REPLAY_TOOL GAME_DIR
// SERVED_DIR holds long_game.bxr, recorded by the desktop tool, served under /served/.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdir, readFile, readdir } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { launchChromium } from './chromium.mjs';

const [siteDir, referencePng, titlePass, servedDir, replayTool, gameDir] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.ogg': 'audio/ogg', '.png': 'image/png', '.data': 'application/octet-stream',
                '.css': 'text/css', '.webmanifest': 'application/manifest+json' };
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// A static server on the loopback address only, with the reference picture beside the site.
function serve() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const inside = normalize(path).replace(/^(\.\.[/\\])+/, '');
    const file = path === '/reference.png' ? referencePng
               : path.startsWith('/served/') ? join(servedDir, inside.slice('/served/'.length))
                                             : join(siteDir, inside);
    try {
      const body = await readFile(file.endsWith('/') ? file + 'index.html' : file);
      response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const field = (page, name) => page.evaluate(n => Module.ccall('WebStateField', 'number', ['string'], [n]), name);
const setField = (page, name, value) =>
  page.evaluate((n, v) => Module.ccall('WebSetStateField', null, ['string', 'number'], [n, v]), name, value);

async function waitForField(page, name, wanted, seconds) {
  return waitForFieldTo(page, name, value => value === wanted, seconds);
}

async function waitForFieldTo(page, name, wanted, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (wanted(await field(page, name))) return true;
    await new Promise(r => setTimeout(r, 50));
  }
  return false;
}

// Whether the page comes to meet a condition within the seconds given.
const becomes = (page, condition, seconds, ...args) =>
  page.waitForFunction(condition, { timeout: seconds * 1000 }, ...args).then(() => true, () => false);

async function start(page, url, beforeClick = async () => {}) {
  await page.goto(url);
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  await beforeClick();
  await page.click('#hold');
}

// The picture on the canvas: how many pixels of a box have the marks' light border colour
// (0x94B0C2 through RGB565), which the game's own pictures hardly use.
const markPixels = (page, box) => page.evaluate(([left, top, width, height]) => {
  const pixels = document.getElementById('screen').getContext('2d')
    .getImageData(left, top, width, height).data;
  let count = 0;
  for (let i = 0; i < pixels.length; i += 4)
    if (pixels[i] === 148 && pixels[i + 1] === 174 && pixels[i + 2] === 198) count += 1;
  return count;
}, box);
const middle = [100, 100, 160, 160];
const topRight = [280, 0, 80, 70];
const pause = ms => new Promise(r => setTimeout(r, ms));

// Differences between the page's picture of the title pass and the headless kit's.
async function compareTitle(page) {
  await page.waitForFunction(() => self.brumbloxTest.picture !== undefined, { timeout: 30000 });
  return page.evaluate(async () => {
    const image = await createImageBitmap(await (await fetch('/reference.png')).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const reference = context.getImageData(0, 0, image.width, image.height).data;
    let differing = 0, largest = 0;
    for (let i = 0; i < reference.length; i += 4) {
      let pixel = 0;
      const shot = self.brumbloxTest.picture;
      for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(reference[i + c] - shot[i + c]));
      if (pixel > 0) differing += 1;
      largest = Math.max(largest, pixel);
    }
    return { differing, largest, size: `${image.width}x${image.height}` };
  });
}

// The ranking screen's picture at its tenth frame for a score put straight into it, cut to the
// strip under the new-record label where "not saved" shows.
async function rankingStrip(page, score) {
  await page.evaluate(() => {
    const put = Module.putPicture;
    Module.rankingPicture = undefined;
    Module.putPicture = function (bytes, ...rest) {
      const frame = Module.ccall('WebStateField', 'number', ['string'], ['rankingFrames']);
      if (Module.rankingPicture === undefined && frame === 10) Module.rankingPicture = bytes.slice();
      return put.call(this, bytes, ...rest);
    };
  });
  await setField(page, 'score', score);
  await setField(page, 'scene', 4);
  await page.waitForFunction(() => Module.rankingPicture !== undefined, { timeout: 20000 });
  return page.evaluate(() => {
    const strip = [];
    for (let y = 272; y < 284; ++y) {
      for (let x = 139; x < 231; ++x) strip.push(...Module.rankingPicture.slice(4 * (360 * y + x), 4 * (360 * y + x) + 3));
    }
    return strip.join(',');
  });
}

const highScores = page => page.evaluate(() => {
  try { return Array.from(new Int32Array(FS.readFile('/game/hs.dat').buffer.slice(0, 12))); }
  catch { return []; }
});

// What the page's storage keeps, item by item.
const storage = page => page.evaluate(() => JSON.stringify(Object.entries(localStorage).sort()));
const storedReplays = page => page.evaluate(() => Object.keys(localStorage).filter(key => key.startsWith('brumblox/replays/')));
const shown = (page, id) => page.evaluate(i => !document.getElementById(i).hidden, id);
const noteText = page => page.evaluate(() => document.getElementById('replay-note').textContent);

// Presses Enter until the scene is the one wanted (the result and ranking each take one).
async function enterUntilScene(page, scene, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until && await field(page, 'scene') !== scene) {
    await page.keyboard.press('Enter');
    await pause(150);
  }
  return await field(page, 'scene') === scene;
}

// The desktop tool's verdict on a replay file, as its one line.
function verify(file) {
  try {
    return execFileSync(replayTool, ['--dir', gameDir, '--verify', file], { encoding: 'utf8' }).trim();
  } catch (failure) {
    return String(failure.stdout || failure.message).trim();
  }
}

async function downloaded(directory, name, seconds) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if ((await readdir(directory)).includes(name)) return join(directory, name);
    await pause(100);
  }
  return null;
}

// In a browser context of its own, with empty storage; frames run 20 passes so that whole games
// fit the test's time.
// The page asks /healthz whether a leaderboard server serves it; this plain server says 404,
// which is the answer expected here, not a fault.
const probe = url => new URL(url || 'about:blank').pathname === '/healthz';

async function replayChecks(browser, base, errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', message => {
    if (message.type() === 'error' && !probe(message.location().url)) errors.push(message.text());
  });
  page.on('pageerror', error => errors.push(String(error)));
  await page.setViewport({ width: 1100, height: 900 });
  await page.evaluateOnNewDocument(() => {
    self.brumbloxTest = { seed: 11, shot: 0, passesPerFrame: 20 };
  });
  const downloads = join(servedDir, '..', 'downloads');
  await mkdir(downloads, { recursive: true });
  const session = await page.createCDPSession();
  await session.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  // A long game: the character stands still until a block lands on it; the time survived pays.
  await start(page, `${base}`);
  await pause(800);  // the title's fade-in before it takes a key
  await page.keyboard.press('ArrowDown');
  check(await waitForField(page, 'menuIndex', 1, 5), 'Down on the title goes to the long game');
  await page.keyboard.press('Enter');
  check(await waitForField(page, 'scene', 2, 15) && await field(page, 'mode') === 1, 'a long game is under way');
  check(await waitForField(page, 'scene', 3, 90), 'the character is crushed and the result shows');
  check(await enterUntilScene(page, 4, 20), 'Enter on the result leads to the ranking');
  const score = await field(page, 'score');
  check(await enterUntilScene(page, 0, 20), 'Enter on the ranking leads back to the title');
  const name = new RegExp(`^brumblox/replays/\\d{4}-\\d\\d-\\d\\d_\\d{4}_long_${score}\\.bxr$`);
  const kept = await storedReplays(page);
  check(kept.some(key => name.test(key)), `the game played is kept in the page's storage (${kept.join(', ')})`);

  const link = await page.waitForFunction(() => {
    const a = document.getElementById('replay-long');
    return !a.hidden && a.download ? a.download : false;
  }, { timeout: 5000 }).then(handle => handle.jsonValue(), () => '');
  check(link.endsWith(`_long_${score}.bxr`), `the page offers the best long game for download (${link || 'no link'})`);
  await page.click('#replay-long');
  const file = link ? await downloaded(downloads, link, 10) : null;
  const verdict = file ? verify(file) : 'no file downloaded';
  const size = file ? (await readFile(file)).length : 0;
  check(verdict === `verified long ${score}`,
        `the desktop tool verifies the download with the ranking's score (${verdict}; ${size} bytes)`);

  // Watching: nothing the storage keeps changes, whatever is watched or refused.
  const before = await storage(page);
  const served = join(servedDir, 'long_game.bxr');
  const expected = verify(served);
  // The score each picture of the ranking shows, however few of them there are: watched before
  // the replay starts, since at the test's pace it may reach the ranking within a second.
  const watchRanking = () => page.evaluate(() => {
    const put = Module.putPicture;
    Module.rankingScore = -1;
    Module.putPicture = function (...picture) {
      if (Module.ccall('WebStateField', 'number', ['string'], ['scene']) === 4)
        Module.rankingScore = Module.ccall('WebStateField', 'number', ['string'], ['score']);
      return put.apply(this, picture);
    };
  });
  await start(page, `${base}?watch=served/long_game.bxr`, watchRanking);
  check(await shown(page, 'watching'), '?watch= with an address relative to the page starts watching');
  if (process.env.BRUMBLOX_WEB_SHOTS) await page.screenshot({ path: join(process.env.BRUMBLOX_WEB_SHOTS, 'watching.png') });
  await becomes(page, () => !document.getElementById('watched').hidden, 60);
  const rankingScore = await page.evaluate(() => Module.rankingScore);
  check(expected.startsWith('verified long ') && `verified long ${rankingScore}` === expected,
        `the desktop-recorded replay reaches the ranking with its score (${rankingScore}; ${expected})`);
  const ended = await page.evaluate(() => document.getElementById('watched-text').textContent);
  check(ended.includes(`${rankingScore} points`), `the page says how the replay ended (${ended})`);
  if (process.env.BRUMBLOX_WEB_SHOTS) await page.screenshot({ path: join(process.env.BRUMBLOX_WEB_SHOTS, 'watched.png') });

  const elsewhere = encodeURIComponent(base.replace('127.0.0.1', 'localhost').replace('index.html', 'served/long_game.bxr'));
  await start(page, `${base}?watch=${elsewhere}`);
  check(await shown(page, 'replay-note') && /Only replays on this site/.test(await noteText(page)) &&
        !await shown(page, 'watching'), `another site's replay is refused on the page (${await noteText(page)})`);

  const damaged = Array.from(await readFile(served));
  damaged[damaged.length >> 1] ^= 0x10;
  await page.evaluate(bytes => {
    const dropped = new DataTransfer();
    dropped.items.add(new File([new Uint8Array(bytes)], 'damaged.bxr'));
    document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: dropped, bubbles: true, cancelable: true }));
  }, damaged);
  check(await becomes(page, () => /damaged\.bxr cannot be watched: \w/.test(document.getElementById('replay-note').textContent), 5) &&
        !await shown(page, 'watching'), `a damaged file dropped onto the page is refused with its reason (${await noteText(page)})`);
  if (process.env.BRUMBLOX_WEB_SHOTS) await page.screenshot({ path: join(process.env.BRUMBLOX_WEB_SHOTS, 'refused.png') });

  const picker = await page.$('#replay-file');
  await picker.uploadFile(served);
  check(await becomes(page, () => !document.getElementById('watching').hidden, 5) && await shown(page, 'replay-note') === false,
        'a replay chosen with the file picker is watched');
  await waitForField(page, 'scene', 2, 10);
  await page.keyboard.press('Space');
  await becomes(page, () => document.getElementById('pause').textContent === 'Resume', 5);
  const held = await field(page, 'timerFrames');
  await pause(300);
  check(await page.evaluate(() => document.getElementById('pause').textContent) === 'Resume' &&
        await field(page, 'timerFrames') === held, 'Space pauses the replay');
  check(await markPixels(page, [0, 0, 120, 60]) > 50, 'the watching marks say so in the picture');
  if (process.env.BRUMBLOX_WEB_SHOTS) await page.screenshot({ path: join(process.env.BRUMBLOX_WEB_SHOTS, 'paused.png') });
  await page.keyboard.press('Space');
  await page.keyboard.press('Escape');
  check(await becomes(page, () => document.getElementById('watching').hidden, 5) && await waitForField(page, 'scene', 0, 5),
        'Escape stops watching and goes back to the title');
  check(await storage(page) === before, 'watching and refusing left the stored scores and replays as they were');

  // The page goes mid-game: the game under way is kept, marked unfinished.
  await pause(800);
  await page.keyboard.press('Enter');
  check(await waitForField(page, 'scene', 2, 15), 'a normal game is under way');
  await page.reload();
  const unfinished = (await storedReplays(page)).filter(key => /_unfinished(_\d+)?\.bxr$/.test(key));
  check(unfinished.length === 1, `a reload mid-game keeps the game marked unfinished (${unfinished.join(', ')})`);
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  const offered = await page.evaluate(() => document.getElementById('replay-long').download);
  check(await shown(page, 'replay-long') && offered === link, `after a reload the kept games are offered again (${offered})`);
  await context.close();
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', message => {
    if (message.type() === 'error' && !probe(message.location().url)) errors.push(message.text());
  });
  page.on('requestfailed', request => { if (!probe(request.url())) errors.push('failed: ' + request.url()); });
  page.on('response', response => {
    if (response.status() >= 400 && !probe(response.url())) errors.push(`${response.status()}: ${response.url()}`);
  });
  page.on('pageerror', error => errors.push(String(error)));

  // The hooks only a test page has: the seed and the pass to keep a picture of, from the address.
  await page.evaluateOnNewDocument(() => {
    const options = new URLSearchParams(location.search);
    self.brumbloxTest = { seed: Number(options.get('seed') || 0), shot: Number(options.get('shot') || 0) };
  });

  const loadStart = Date.now();
  await page.goto(`${base}?seed=1&shot=${titlePass}`, { waitUntil: 'domcontentloaded' });
  const earlyClick = await page.evaluate(() => {
    document.getElementById('hold').click();
    return typeof Module.calledRun === 'undefined' || !Module.calledRun;
  });
  check(earlyClick, 'the click came while the game was still loading');
  const title = await compareTitle(page);
  const times = await page.evaluate(() => [self.brumbloxTest.readyAt, self.brumbloxTest.firstPictureAt].map(Math.round));
  console.log(`page ready to play ${times[0]} ms after navigation, first frame ${times[1]} ms; ` +
              `title pass ${titlePass} after ${Date.now() - loadStart} ms`);
  if (process.env.BRUMBLOX_WEB_SHOT) await page.screenshot({ path: process.env.BRUMBLOX_WEB_SHOT });
  check(title.size === '360x360' && title.differing === 0,
        `the early click started the game: title at pass ${titlePass} matches the headless kit ` +
        `(${title.differing} pixels differ, by up to ${title.largest})`);
  const loading = await page.evaluate(() => [document.getElementById('bar').value,
                                             document.getElementById('bytes').textContent]);
  check(loading[0] === 1 && / of /.test(loading[1]), `the bar ended full (${loading[1]})`);

  // A tap made while the game is paused does not act once it goes on; a tap afterwards does.
  const menu = await field(page, 'menuIndex');
  await page.keyboard.press('KeyP');
  await page.keyboard.press('ArrowDown');
  await new Promise(r => setTimeout(r, 200));
  await page.keyboard.press('KeyP');
  await new Promise(r => setTimeout(r, 400));
  check(await field(page, 'menuIndex') === menu, 'a tap of Down during a pause does not move the menu after it');
  await page.keyboard.press('ArrowDown');
  check(await waitForField(page, 'menuIndex', menu + 1, 5), 'a tap of Down after the pause moves the menu');
  await new Promise(r => setTimeout(r, 300));  // the menu takes a move at most every four frames
  await page.keyboard.press('ArrowUp');
  check(await waitForField(page, 'menuIndex', menu, 5), 'a tap of Up moves it back');
  await new Promise(r => setTimeout(r, 300));

  await page.keyboard.down('Enter');
  check(await waitForField(page, 'scene', 1, 10), 'Enter on the title leads to the briefing');
  await page.keyboard.up('Enter');
  check(await waitForField(page, 'scene', 2, 15), 'the briefing leads to play');
  const column = await field(page, 'playerCol');
  await page.keyboard.down('ArrowRight');
  await new Promise(r => setTimeout(r, 400));
  await page.keyboard.up('ArrowRight');
  check(await field(page, 'playerCol') > column, 'the right arrow moves the character');
  const scrolled = await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop);
  check(scrolled === 0, 'arrow keys do not scroll the page');

  await page.click('#pause');
  const frozenAt = await field(page, 'timerFrames');
  await pause(300);  // frames that would run in this time must not
  const paused = await page.evaluate(() => [document.getElementById('pause').textContent,
                                            document.activeElement.id]);
  check(await field(page, 'timerFrames') === frozenAt && paused[0] === 'Resume',
        'the pause button holds the game');
  check(paused[1] === 'screen', 'the keyboard is back with the game after a button');
  check(await markPixels(page, middle) > 300, 'the pause mark is drawn into the picture');
  await page.keyboard.press('KeyP');
  check(await waitForFieldTo(page, 'timerFrames', value => value !== frozenAt, 5),
        'P resumes the game the button paused');

  await page.click('#mute');
  const muted = await page.evaluate(() => [Module.audio.muted, document.getElementById('mute').getAttribute('aria-pressed')]);
  check(muted[0] === true && muted[1] === 'true', 'the sound button mutes');
  check(await markPixels(page, topRight) > 100, 'the sound mark is drawn into the picture');
  await page.click('#mute');
  check(await page.evaluate(() => Module.audio.muted) === false, 'the sound button unmutes');

  await page.evaluate(() => dispatchEvent(new FocusEvent('blur')));
  const waiting = await page.evaluate(() => document.getElementById('pause').textContent);
  check(await markPixels(page, middle) > 300 && waiting === 'Pause', 'out of focus the focus mark is drawn');
  await page.evaluate(() => dispatchEvent(new FocusEvent('focus')));

  await page.click('#fullscreen');
  await becomes(page, () => document.fullscreenElement !== null, 5);
  const full = await page.evaluate(() => [document.fullscreenElement === document.documentElement,
                                          parseFloat(document.getElementById('screen').style.width) * devicePixelRatio]);
  check(full[0] && full[1] % 360 === 0 && await page.evaluate(() => document.querySelector('aside').offsetParent === null),
        `the fullscreen button shows the game alone (${full[1]} device pixels)`);
  await page.click('#fullscreen');
  check(await becomes(page, () => document.fullscreenElement === null, 5), 'the fullscreen button leaves fullscreen');

  await setField(page, 'timeLeft', 1);  // the countdown runs out within a tick
  check(await waitForField(page, 'scene', 3, 20), 'the game ends in the result screen');
  for (let i = 0; i < 40 && await field(page, 'scene') !== 4; ++i) {
    await page.keyboard.press('Enter');
    await new Promise(r => setTimeout(r, 250));
  }
  check(await field(page, 'scene') === 4, 'Enter on the result leads to the ranking');
  const score = await field(page, 'score');
  check(await becomes(page, wanted => document.getElementById('best-normal').textContent.includes(wanted),
                      5, String(score)),
        'the score shows among the best scores beside the canvas');

  await start(page, `${base}?seed=2`);
  const table = await highScores(page);
  check(score > 0 && table.includes(score),
        `a reload keeps the high-score table (${table.join(', ') || 'no hs.dat'}; played ${score})`);

  const saved = await rankingStrip(page, 500000);
  await start(page, `${base}?seed=3`);
  await page.evaluate(() => {
    Storage.prototype.setItem = () => { throw new DOMException('storage full', 'QuotaExceededError'); };
  });
  const refused = await rankingStrip(page, 600000);
  check(refused !== saved, 'a save the storage refuses shows "not saved" on the ranking screen');
  await start(page, `${base}?seed=4`);
  const after = await highScores(page);
  check(after.includes(500000) && !after.includes(600000),
        `only the saved score comes back after a reload (${after.join(', ') || 'no hs.dat'})`);

  await page.evaluate(() => localStorage.setItem('brumblox/hs2.dat', 'AAAA'));
  await page.reload();
  const note = await page.evaluate(() => document.getElementById('storage-note').textContent);
  check(/damaged/.test(note), `damaged stored scores are reported (${note})`);
  await page.evaluate(() => localStorage.removeItem('brumblox/hs2.dat'));

  const sharp = () => {
    const width = parseFloat(document.getElementById('screen').style.width) * devicePixelRatio;
    return Math.abs(width / 360 - Math.round(width / 360)) < 1e-6 && width >= 360;
  };
  // Chromium's emulated scaling fires no change of the resolution query, so each scale comes
  // with a new window size, as a browser's zoom does.
  for (const [scale, width, height] of [[1.25, 1024, 768], [1.5, 800, 600]]) {
    await page.setViewport({ width, height, deviceScaleFactor: scale });
    const ok = await becomes(page, sharp, 5);
    const shown = await page.evaluate(() => parseFloat(document.getElementById('screen').style.width) * devicePixelRatio);
    check(ok, `at ${scale * 100} % the canvas is a whole multiple of 360 device pixels (${shown})`);
  }

  // The settings the page keeps: levels and key bindings read from the storage, bound anew on the
  // page (the key pressed for it reaches no game), swapped rather than duplicated, and played with.
  const tuned = await browser.newPage();
  await tuned.evaluateOnNewDocument(() => { self.brumbloxTest = { seed: 2, shot: 0 }; });
  await tuned.goto(base);
  await tuned.evaluate(() => localStorage.setItem('brumblox-settings',
      JSON.stringify({ music: 0, effects: 3, keys: { down: ['KeyJ'], mute: 'not a list' } })));
  await start(tuned, base);
  const stored = await tuned.evaluate(() => [Module.keyFor('KeyJ'), Module.keyFor('KeyS'), Module.keyFor('KeyM'),
      document.getElementById('music').value, document.getElementById('effects-level').textContent,
      Module.audio.music.gain.value, Module.audio.effects.gain.value]);
  check(stored[0] === 1 && stored[1] === -1 && stored[2] === 7, 'the stored keys are read, a bad entry at its default');
  check(stored[3] === '0' && stored[4] === '3' && stored[5] === 0 && Math.abs(stored[6] - 10 ** (-21 / 20)) < 1e-6,
        `the stored levels are shown and set in the mix (${stored.slice(3).join(', ')})`);
  await pause(1500);  // the title's fade-in before it takes a key
  const before = await field(tuned, 'menuIndex');
  await tuned.keyboard.press('KeyJ');
  check(await waitForField(tuned, 'menuIndex', (before + 1) % 4, 5), 'the stored J moves the title menu down');
  await pause(300);
  await tuned.click('button[data-key="down"]');
  await tuned.keyboard.press('KeyK');
  await tuned.click('button[data-key="up"]');
  await tuned.keyboard.press('KeyK');
  const rebound = await tuned.evaluate(() => JSON.parse(localStorage.getItem('brumblox-settings')).keys);
  check(rebound.up.join() === 'KeyK' && rebound.down.join() === 'ArrowUp,KeyW',
        `a key bound on the page is swapped, not duplicated, and kept (${JSON.stringify(rebound)})`);
  check(await field(tuned, 'menuIndex') === (before + 1) % 4, 'the keys pressed to bind reach no game');
  await tuned.evaluate(() => {
    document.getElementById('music').value = 10;
    document.getElementById('music').dispatchEvent(new Event('input'));
  });
  check(await tuned.evaluate(() => Module.audio.music.gain.value === 1 &&
                                   JSON.parse(localStorage.getItem('brumblox-settings')).music === 10),
        'the music slider sets the level and keeps it');
  await tuned.evaluate(() => localStorage.removeItem('brumblox-settings'));
  await tuned.close();

  // A player's page: no test hooks, so the game's state can be neither read nor set from it.
  const player = await browser.newPage();
  await player.goto(base);
  await player.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  const hooks = await player.evaluate(() => [Module.ccall('WebStateField', 'number', ['string'], ['timeLeft']),
                                             Module.seed]);
  check(hooks[0] === -1 && hooks[1] === 0, 'a player\'s page leaves the test hooks inert');
  await player.close();

  await replayChecks(browser, base, errors);

  // Offline: the server stops answering, the page comes from the service worker's cache.
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cacheNames = await page.evaluate(async () => {
    const version = (await (await fetch('sw.js')).text()).match(/brumbloxVersion = '(\w+)'/)[1];
    return [version, (await caches.keys()).filter(name => name.startsWith('brumblox-'))];
  });
  check(cacheNames[1].length === 1 && cacheNames[1][0] === 'brumblox-' + cacheNames[0],
        `one cache, named by this build's digests (${cacheNames[1].join(', ')})`);
  server.close();
  server.closeAllConnections();
  await start(page, `${base}?seed=3`);
  check(await becomes(page, () => self.brumbloxTest.firstPictureAt !== undefined, 10),
        'offline, the page loads and shows the title');
  await pause(1500);  // the title's fade-in before it takes a key
  await page.keyboard.down('Enter');
  check(await waitForField(page, 'scene', 1, 10), 'offline, Enter on the title leads to the briefing');
  await page.keyboard.up('Enter');
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'all browser checks passed' : `${failures} browser checks failed`);
process.exit(failures === 0 ? 0 : 1);
