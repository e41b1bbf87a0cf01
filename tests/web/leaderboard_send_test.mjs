// The browser build served by a leaderboard server, in Debian's headless Chromium: the name
// field shows (the page's origin answers /healthz) and keeps the name typed into it; the keys
// typed there do not reach the game; the daily game (index.html?daily) played to the end of its
// ranking is sent, the line under the field says "SENT: #1 TODAY", and the game is on today's
// daily board under that name.
//   node leaderboard_send_test.mjs BASE_URL TODAY
import { launchChromium } from './chromium.mjs';

const [base, today] = process.argv.slice(2);
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures += 1;
}
const field = (page, name) =>
  page.evaluate(n => Module.ccall('WebStateField', 'number', ['string'], [n]), name);

const browser = await launchChromium();
try {
  const page = await browser.newPage();
  // A test's page may read the game's state; no seed of its own, so ?daily picks the seed.
  await page.evaluateOnNewDocument(() => { self.brumbloxTest = { seed: 0, shot: 0 }; });
  await page.goto(`${base}/index.html?daily`);
  await page.waitForSelector('#leaderboard:not([hidden])', { timeout: 30000 });
  check(true, 'the name field shows on a page a leaderboard server serves');
  await page.waitForFunction(() => Module.calledRun === true, { timeout: 60000 });
  await page.click('#hold');
  await page.waitForFunction(() => Module.ccall('WebStateField', 'number', ['string'], ['scene']) === 0,
                             { timeout: 20000 });
  await page.click('#leaderboard-name');
  await page.keyboard.type('Web Walker');
  await page.keyboard.press('Enter');  // Enter in the field must not start a game
  await page.keyboard.press('Tab');    // leaving the field keeps the name
  check(await page.evaluate(() => localStorage.getItem('brumblox/leaderboard-name')) ===
        'Web Walker', 'the name is kept in the page\'s storage');
  await page.focus('#screen');
  await new Promise(resolve => setTimeout(resolve, 1500));
  const scene = await field(page, 'scene');
  check(scene === 0, `keys typed into the field do not reach the game (scene ${scene})`);

  // Enter on the title plays the normal game; standing still, a block lands before long; Enter
  // then leaves the result and the ranking, and the game is sent.
  let sent = '';
  for (let second = 0; second < 150 && !sent.startsWith('SENT'); ++second) {
    await page.keyboard.press('Enter');
    await new Promise(resolve => setTimeout(resolve, 1000));
    sent = await page.$eval('#leaderboard-status', p => p.textContent);
  }
  check(sent === 'SENT: #1 TODAY', `the line under the field says "${sent}"`);
  const board = await (await fetch(`${base}/api/v1/boards/daily?date=${today}`)).json();
  check(board.games && board.games.some(game => game.name === 'Web Walker'),
        'the game is on today\'s daily board under the name');
} finally {
  await browser.close();
}
console.log(failures ? `${failures} checks failed` : 'all checks held');
process.exit(failures ? 1 : 0);
