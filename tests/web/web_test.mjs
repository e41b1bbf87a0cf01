// The browser build played in Debian's headless Chromium: the page loads and shows the same
// title picture as the headless kit, Enter starts a game, an arrow moves the character, a game
// ends in the ranking, a reload keeps the high score, a save the browser's storage refuses says
// "not saved" on the ranking screen, and the console stays free of errors.
//   node web_test.mjs SITE_DIR REFERENCE_TITLE_PNG TITLE_PASS
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [siteDir, referencePng, titlePass] = process.argv.slice(2);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.ogg': 'audio/ogg', '.png': 'image/png', '.data': 'application/octet-stream' };
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}

// A static server on the loopback address only, with the reference picture beside the site.
function serve() {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const file = path === '/reference.png' ? referencePng
                                           : join(siteDir, normalize(path).replace(/^(\.\.[/\\])+/, ''));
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
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await field(page, name) === wanted) return true;
    await new Promise(r => setTimeout(r, 50));
  }
  return false;
}

async function start(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 30000 });
  await page.click('#hold');
}

// Differences between the page's picture of the title pass and the headless kit's.
async function compareTitle(page) {
  await page.waitForFunction(() => Module.shot !== undefined, { timeout: 30000 });
  return page.evaluate(async () => {
    const image = await createImageBitmap(await (await fetch('/reference.png')).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const reference = context.getImageData(0, 0, image.width, image.height).data;
    let differing = 0, largest = 0;
    for (let i = 0; i < reference.length; i += 4) {
      let pixel = 0;
      for (let c = 0; c < 3; ++c) pixel = Math.max(pixel, Math.abs(reference[i + c] - Module.shot[i + c]));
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
    Module.putPicture = function (bytes, width, height) {
      const frame = Module.ccall('WebStateField', 'number', ['string'], ['rankingFrames']);
      if (Module.rankingPicture === undefined && frame === 10) Module.rankingPicture = bytes.slice();
      return put.call(this, bytes, width, height);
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

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/index.html`;
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run',
         '--autoplay-policy=no-user-gesture-required'],
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('console', message => { if (message.type() === 'error') errors.push(message.text()); });
  page.on('requestfailed', request => errors.push('failed: ' + request.url()));
  page.on('response', response => { if (response.status() >= 400) errors.push(`${response.status()}: ${response.url()}`); });
  page.on('pageerror', error => errors.push(String(error)));

  const loadStart = Date.now();
  await start(page, `${base}?seed=1&shot=${titlePass}`);
  const title = await compareTitle(page);
  const times = await page.evaluate(() => [Module.readyAt, Module.firstPictureAt].map(Math.round));
  console.log(`page ready to play ${times[0]} ms after navigation, first frame ${times[1]} ms; ` +
              `title pass ${titlePass} after ${Date.now() - loadStart} ms`);
  if (process.env.BRUMBLOX_WEB_SHOT) await page.screenshot({ path: process.env.BRUMBLOX_WEB_SHOT });
  check(title.size === '360x360' && title.differing === 0,
        `title at pass ${titlePass} matches the headless kit (${title.differing} pixels differ, by up to ${title.largest})`);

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

  await setField(page, 'timeLeft', 1);  // the countdown runs out within a tick
  check(await waitForField(page, 'scene', 3, 20), 'the game ends in the result screen');
  for (let i = 0; i < 40 && await field(page, 'scene') !== 4; ++i) {
    await page.keyboard.press('Enter');
    await new Promise(r => setTimeout(r, 250));
  }
  check(await field(page, 'scene') === 4, 'Enter on the result leads to the ranking');
  const score = await field(page, 'score');
  await new Promise(r => setTimeout(r, 500));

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
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.join(' | ') : ''}`);
} finally {
  await browser.close();
  server.close();
}
console.log(failures === 0 ? 'all browser checks passed' : `${failures} browser checks failed`);
process.exit(failures === 0 ? 0 : 1);
