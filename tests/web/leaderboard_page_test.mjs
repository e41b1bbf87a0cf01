// The leaderboard page in Debian's headless Chromium, with JavaScript off as a reader without
// it would have it: the three boards are tables, each game has its watch and play links, a
// player's name shows as text, nothing is fetched from another origin, and the daily chart is
// drawn. Leaves a screenshot beside the server's state.
//   node page_test.mjs BASE_URL SCREENSHOT
import puppeteer from 'puppeteer-core';

const [base, screenshot] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run'],
});
const faults = [];
const expect = (holds, what) => { if (!holds) faults.push(what); };
try {
  const page = await browser.newPage();
  await page.setJavaScriptEnabled(false);
  await page.setViewport({ width: 1000, height: 720 });
  const foreign = [];
  page.on('request', request => {
    if (!request.url().startsWith(base)) foreign.push(request.url());
  });
  const response = await page.goto(base + '/', { waitUntil: 'load', timeout: 30000 });
  expect(response.status() === 200, `the page answered ${response.status()}`);
  const seen = await page.evaluate(() => ({
    headings: [...document.querySelectorAll('h2')].map(h => h.textContent),
    tables: document.querySelectorAll('table').length,
    names: [...document.querySelectorAll('tbody tr td:nth-child(2)')].map(td => td.textContent),
    boldInTables: document.querySelectorAll('td b').length,
    watch: [...document.querySelectorAll('a')].filter(a => a.textContent === 'watch')
      .map(a => a.getAttribute('href')),
    play: [...document.querySelectorAll('a')].filter(a => a.textContent === 'play').length,
    chartPoints: document.querySelectorAll('svg circle').length,
    scripts: document.querySelectorAll('script').length,
  }));
  expect(seen.headings.some(h => h === 'Normal game'), 'no normal board');
  expect(seen.headings.some(h => h === 'Long game'), 'no long board');
  expect(seen.headings.some(h => h.startsWith('Daily game ')), 'no daily board');
  expect(seen.tables === 3, `${seen.tables} tables, not 3`);
  expect(seen.names.includes('<b>Bold'), `the name is not shown as text: ${seen.names}`);
  expect(seen.boldInTables === 0, 'a name became markup');
  expect(seen.watch.length === seen.names.length && seen.watch.every(
    href => /^index\.html\?watch=\/api\/v1\/games\/\d+\/replay$/.test(href)),
    `watch links: ${seen.watch}`);
  expect(seen.play === seen.names.length, 'a row without its play link');
  expect(seen.chartPoints === 1, `${seen.chartPoints} points on the daily chart, not 1`);
  expect(seen.scripts === 0, 'the page has scripts');
  expect(foreign.length === 0, `fetched from elsewhere: ${foreign}`);
  // The watch link's replay is the game's file.
  const replay = await fetch(base + seen.watch[0].replace('index.html?watch=', ''));
  expect(replay.status === 200 &&
         replay.headers.get('content-type') === 'application/octet-stream',
         `the watched replay answered ${replay.status}`);
  await page.screenshot({ path: screenshot });
} finally {
  await browser.close();
}
for (const fault of faults) console.error('page: ' + fault);
console.log(faults.length ? `page: ${faults.length} faults` : 'page: all checks held');
process.exit(faults.length ? 1 : 0);
