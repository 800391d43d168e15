// The book's page in headless Chromium (the browser tests' server and browser,
// tests/web): how fast it opens, how much it downloads, and the engine's work per frame in
// every game scene.
//
//   node bench/web_page.mjs [--runs N] [--games] [--seconds S]
//
// - load: from the page's navigation to the first drawn frame of the tap-to-start screen
//   (goal 1.5 s), and from the tap to the menu (after the logo video), over N fresh browser
//   contexts (empty cache and IndexedDB): median, lowest, highest;
// - size: tavro.js + tavro.wasm as served and gzip-compressed (goal 3 MB), the content
//   folder, and what the page fetched before its tap-to-start screen;
// - with --games: each game scene opened as index.html?scene=NAME and played for S seconds
//   by taps at its next right move (other moves are left alone): the engine's frame (the
//   emscripten main loop's callback: the engine's step with its drawing calls) median and
//   95th percentile in ms (goal 4 ms), and the WebAssembly memory before and after.
// Needs the built page (cmake --build --preset web) and tests/web's packages (npm ci).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from '../tests/web/browser.mjs';
import { BookPage } from '../tests/web/book_page.mjs';
import { serveSite } from '../tests/web/site_server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const site = process.env.TAVRO_WEB_SITE || path.join(root, 'build/web/app/site');
const lessons = path.join(root, 'content/server');
const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at < 0 ? fallback : Number(process.argv[at + 1]);
};
const runs = option('--runs', 7);
const gameSeconds = option('--seconds', 6);
const games = process.argv.includes('--games');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
};
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';
const summary = (values) => `median ${seconds(median(values))} (${seconds(Math.min(...values))} to ${seconds(Math.max(...values))})`;

function folderSize(folder) {
  let total = 0;
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    total += entry.isDirectory() ? folderSize(full) : fs.statSync(full).size;
  }
  return total;
}

function sizes(server, requestsAtStart) {
  const code = ['tavro.js', 'tavro.wasm'].map((f) => fs.readFileSync(path.join(site, f)));
  const raw = code.reduce((sum, b) => sum + b.length, 0);
  const gzip = code.reduce((sum, b) => sum + zlib.gzipSync(b, { level: 9 }).length, 0);
  let contentBeforeStart = 0;
  for (const asked of new Set(requestsAtStart)) {
    const file = path.join(site, asked);
    if (asked.startsWith('/content/') && fs.existsSync(file)) contentBeforeStart += fs.statSync(file).size;
  }
  console.log(`code: tavro.js + tavro.wasm ${mb(raw)}, gzip-compressed ${mb(gzip)} (goal 3 MB)`);
  console.log(`content: ${mb(folderSize(path.join(site, 'content')))} in all, ${mb(contentBeforeStart)} of it fetched before the tap-to-start screen`);
}

async function loads(browser, server) {
  const toStart = [];
  const toMenu = [];
  let requestsAtStart = [];
  for (let run = 0; run < runs; ++run) {
    const from = server.requests.length;
    const book = await BookPage.open(browser, server.url);
    toStart.push(await book.waitForStart());
    if (run === 0) requestsAtStart = server.requests.slice(from);
    const tapped = Date.now();
    await book.tapStart();
    while (!(await book.pointOf('autoplay'))) await sleep(20);
    toMenu.push(Date.now() - tapped);
    await book.close();
  }
  console.log(`load to the tap-to-start screen: ${summary(toStart)} over ${runs} runs (goal 1.5 s)`);
  console.log(`tap to the menu (the logo video in between): ${summary(toMenu)}`);
  return requestsAtStart;
}

function gameScenes() {
  return fs
    .readdirSync(path.join(site, 'content/scenes'))
    .map((f) => /^cap(\d+)game(\d+)\.json$/.exec(f))
    .filter(Boolean)
    .sort((a, b) => a[1] - b[1] || a[2] - b[2])
    .map((m) => `cap${m[1]}game${m[2]}`);
}

async function gameFrames(browser, server) {
  console.log(`engine frame per game scene over ${gameSeconds} s of play (goal 4 ms):`);
  console.log('scene        frames  median_ms  p95_ms  memory_before  memory_after');
  for (const scene of gameScenes()) {
    const book = await BookPage.open(browser, server.url + '?scene=' + scene);
    try {
      await book.waitForStart();
      await book.tapStart();
      await book.waitForGame(90000);
      await sleep(1000);
      await book.page.evaluate(() => {
        const times = (window.tavroFrames = []);
        let began = 0;
        Module.preMainLoop = () => {
          began = performance.now();
        };
        Module.postMainLoop = () => times.push(performance.now() - began);
      });
      const memoryBefore = await book.page.evaluate(() => Module.HEAPU8.length);
      const until = Date.now() + gameSeconds * 1000;
      while (Date.now() < until) {
        const move = await book.nextMove();
        if (move && move.kind === 0 && move.points.length) await book.touch(move.points[0].x, move.points[0].y);
        await sleep(700);
      }
      const frames = await book.page.evaluate(() => window.tavroFrames);
      const memoryAfter = await book.page.evaluate(() => Module.HEAPU8.length);
      console.log(
        `${scene.padEnd(12)} ${String(frames.length).padStart(6)}  ${median(frames).toFixed(2).padStart(9)}  ` +
          `${percentile(frames, 95).toFixed(2).padStart(6)}  ${mb(memoryBefore).padStart(13)}  ${mb(memoryAfter).padStart(12)}`
      );
    } catch (error) {
      console.log(`${scene.padEnd(12)} not measured: ${error.message.split('\n')[0]}`);
    } finally {
      await book.close();
    }
  }
}

const server = await serveSite(site, lessons);
const browser = await launchBrowser();
try {
  const requestsAtStart = await loads(browser, server);
  sizes(server, requestsAtStart);
  if (games) await gameFrames(browser, server);
} finally {
  await browser.close();
  await server.close();
}
