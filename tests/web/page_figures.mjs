// Figures of the browser build for a person to look at, not a test: screenshots of the page at
// a desktop size and at 800 x 600 (loading on a slow line, waiting for the click, paused just
// after the sound was switched off, out of focus), and the time from navigation to "Click to
// play", median of five fresh loads with an empty cache.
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

  for (const [name, width, height] of [['desktop', 1920, 1080], ['small', 800, 600]]) {
    const context = await browser.createBrowserContext();  // loads from the network again
    const page = await context.newPage();
    await page.setViewport({ width, height });
    const network = await page.createCDPSession();  // slow enough to see the bar move
    await network.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 20, downloadThroughput: 60000, uploadThroughput: 60000 });
    await page.goto(siteUrl, { waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.getElementById('bar').value > 0.2, { timeout: 60000 });
    await page.screenshot({ path: `${outDir}/${name}-loading.png` });
    await network.send('Network.emulateNetworkConditions',
                       { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await page.waitForFunction(clickToPlay, { timeout: 60000 });
    await page.screenshot({ path: `${outDir}/${name}-waiting.png` });
    await page.click('#hold');
    await new Promise(r => setTimeout(r, 2500));
    await page.click('#mute');
    await page.keyboard.press('KeyP');
    await new Promise(r => setTimeout(r, 200));
    await page.screenshot({ path: `${outDir}/${name}-paused.png` });
    await page.keyboard.press('KeyP');
    await page.evaluate(() => dispatchEvent(new FocusEvent('blur')));
    await new Promise(r => setTimeout(r, 200));
    await page.screenshot({ path: `${outDir}/${name}-unfocused.png` });
    await context.close();
  }
} finally {
  await browser.close();
}
