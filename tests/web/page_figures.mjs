// Figures of the browser build for a person to look at, not a test: screenshots of the page at
// a desktop size and at 800 x 600 (waiting for the click, then playing), and the time from
// navigation to "Click to play", median of five fresh loads with an empty cache.
//   node page_figures.mjs SITE_URL OUT_DIR
import puppeteer from 'puppeteer-core';

const [siteUrl, outDir] = process.argv.slice(2);
const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking',
         '--disable-component-update', '--disable-sync', '--no-first-run',
         '--autoplay-policy=no-user-gesture-required'],
});
const clickToPlay = () => !document.getElementById('ready').hidden;

try {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.createBrowserContext();  // nothing cached, no service worker
    const page = await context.newPage();
    const begin = Date.now();
    await page.goto(siteUrl, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(clickToPlay, { timeout: 60000, polling: 10 });
    times.push(Date.now() - begin);
    await context.close();
  }
  times.sort((a, b) => a - b);
  console.log(`"Click to play" after ${times.join(', ')} ms; median ${times[2]} ms`);

  for (const [name, width, height] of [['desktop', 1366, 768], ['small', 800, 600]]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto(siteUrl);
    await page.waitForFunction(clickToPlay, { timeout: 60000 });
    await page.screenshot({ path: `${outDir}/${name}-waiting.png` });
    await page.click('#hold');
    await new Promise(r => setTimeout(r, 2500));
    await page.keyboard.press('KeyP');
    await new Promise(r => setTimeout(r, 200));
    await page.screenshot({ path: `${outDir}/${name}-paused.png` });
    await page.close();
  }
} finally {
  await browser.close();
}
