// The book's page (preset web) in headless Chromium: from the tap-to-start screen through
// the logo to the menu, a lesson, a game won by touch and its outro, progress kept across a
// reload, a physics game left running; the console has no error line all along.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { fileURLToPath } from 'node:url';

import { launchBrowser } from './browser.mjs';
import { BookPage } from './book_page.mjs';
import { imageDifference } from './image_difference.mjs';
import { serveSite } from './site_server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const site = process.env.TAVRO_WEB_SITE || path.join(root, 'build/web/app/site');
const lessons = path.join(root, 'content/server');
const MENU_REFERENCE = path.join(here, 'reference/menu.png');

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'tavro.wasm')), `no page in ${site}: build preset web first`);
  server = await serveSite(site, lessons);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

function assertNoErrors(book) {
  assert.deepEqual(book.errors, [], 'the console had error lines');
}

// Until the book's screen looks settled: two screenshots `gapMs` apart that differ in at
// most `share` of their pixels (outside the `ignored` rectangles).
async function settledScreen(book, ignored = [], gapMs = 500, share = 0.002, timeoutMs = 20000) {
  const until = Date.now() + timeoutMs;
  let last = await book.screenshot();
  while (Date.now() < until) {
    await sleep(gapMs);
    const now = await book.screenshot();
    if (imageDifference(last, now, ignored).share <= share) return now;
    last = now;
  }
  return last;
}

// Until the page has asked the server for a path like `pattern` since request `from`.
async function askedFor(from, pattern, what, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  while (!server.requests.slice(from).some((p) => pattern.test(p))) {
    assert.ok(Date.now() < until, `${what} was not asked for`);
    await sleep(100);
  }
}

async function openToMenu(query = '') {
  const book = await BookPage.open(browser, server.url + query);
  await book.waitForStart();
  await book.tapStart();
  await book.waitForMenu();
  return book;
}

test('the page opens on the tap-to-start screen with its logo, in a letterboxed canvas', async () => {
  const book = await BookPage.open(browser, server.url);
  try {
    const shownAt = await book.waitForStart();
    assert.ok(shownAt > 0);
    assert.ok(await book.startShown());
    const start = await book.page.$eval('#start', (e) => ({
      text: e.textContent.trim(),
      logo: e.querySelector('img.logo').naturalWidth,
    }));
    assert.equal(start.text, 'Atinge pentru a începe');
    assert.ok(start.logo > 0, 'the logo is drawn');

    // The canvas keeps the book's 16:9 in any window, centred.
    for (const [width, height, expected] of [
      [1280, 720, { left: 0, top: 0, width: 1280, height: 720 }],
      [800, 800, { left: 0, top: 175, width: 800, height: 450 }],
      [1000, 400, { left: 144, top: 0, width: 711, height: 400 }],
    ]) {
      await book.page.setViewport({ width, height, hasTouch: true });
      await book.page.waitForFunction((w) => window.innerWidth === w, {}, width);
      await sleep(100);
      const box = await book.page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { left: Math.round(r.left), top: Math.round(r.top), width: Math.round(r.width), height: Math.round(r.height) };
      });
      assert.deepEqual(box, expected, `in a ${width}x${height} window`);
    }
    assertNoErrors(book);
  } finally {
    await book.close();
  }
});

test('a tap starts the book: the logo video, then the menu as its reference shows it', async () => {
  const requestsBefore = server.requests.length;
  const book = await BookPage.open(browser, server.url);
  try {
    await book.waitForStart();
    assert.equal(await book.pointOf('autoplay'), null, 'the book waits for the tap');
    await book.tapStart();
    assert.equal(await book.startShown(), false);
    await book.waitForLine(/^\[INFO\] Loading:VideoPlayer$/);
    await book.waitForMenu();
    const asked = server.requests.slice(requestsBefore);
    assert.ok(asked.some((p) => /^\/content\/StreamingAssets\/.*\.mp4$/.test(p)), 'the logo video was fetched');

    // The continue button pulses: it is left out of the comparison.
    const pulsing = await book.pointOf('autoplay');
    const button = { x: pulsing.x - 130, y: pulsing.y - 130, width: 260, height: 260 };
    const menu = await settledScreen(book, [button]);
    if (process.env.TAVRO_WEB_WRITE_REFERENCE) fs.writeFileSync(MENU_REFERENCE, menu);
    const difference = imageDifference(fs.readFileSync(MENU_REFERENCE), menu, [button]);
    console.log(`menu against its reference: ${(100 * difference.share).toFixed(3)} % of the pixels differ`);
    assert.ok(difference.share < 0.01, `the menu differs from its reference in ${(100 * difference.share).toFixed(2)} % of its pixels`);
    assertNoErrors(book);
  } finally {
    await book.close();
  }
});

test('auto-play plays the first lesson: the video texture changes over time', async () => {
  const book = await openToMenu();
  try {
    const menu = await settledScreen(book);
    const requestsBefore = server.requests.length;
    await book.tapObject('autoplay');
    await book.waitForLine(/^\[INFO\] Loading:VideoPlayer$/);
    await askedFor(requestsBefore, /^\/(stream|download)\/.*\.mp4$/, 'the lesson video');
    await sleep(1500);
    const frames = [];
    for (let i = 0; i < 3; ++i) {
      frames.push(await book.screenshot());
      await sleep(700);
    }
    assert.ok(imageDifference(menu, frames[0]).share > 0.5, 'the lesson covers the menu');
    for (let i = 1; i < frames.length; ++i)
      assert.ok(imageDifference(frames[i - 1], frames[i]).share > 0.001, `frame ${i} is the frame before it`);
    assertNoErrors(book);
  } finally {
    await book.close();
  }
});

test('cap1game1 is won by touch, its outro shows, and a reload keeps the progress', async () => {
  const book = await BookPage.open(browser, server.url + '?scene=cap1game1');
  try {
    await book.waitForStart();
    await book.tapStart();
    await book.waitForLine(/^\[INFO\] Loading:cap1game1$/, 90000);
    await book.waitForGame();
    const game = await book.screenshot();
    const requestsBefore = server.requests.length;

    let taps = 0;
    const until = Date.now() + 120000;
    while ((await book.gameEnd()) === null) {
      assert.ok(Date.now() < until, `not won within 120 s (${taps} taps)`);
      const move = await book.nextMove();
      assert.ok(move, 'the game is open');
      if (move.points.length === 0) {
        await sleep(100);
        continue;
      }
      assert.equal(move.kind, 0, 'the game asks for taps');
      for (const point of move.points) {
        await book.touch(point.x, point.y);
        ++taps;
        await sleep(150);
      }
      // The game answers a good tap after its pause.
      await sleep(400);
    }
    assert.equal(await book.gameEnd(), 1, 'won');
    assert.ok(book.lines.includes('[INFO] END GAME, GOOD'));
    assert.ok(!book.lines.includes('[INFO] Bad Click'), 'every tap was a right one');

    // The won outro, with its restart and continue buttons.
    await book.waitForLine(/^\[INFO\] Loading:VideoPlayer$/);
    await book.waitForObject('Canvas/Continue', 30000);
    await book.waitForObject('Canvas/Restart', 5000);
    await askedFor(requestsBefore, /\/c1o1g\.mp4$/, 'the won outro');
    assert.ok(imageDifference(game, await book.screenshot()).share > 0.3, 'the outro covers the game');

    // Continue plays the lesson after the game, and skipping it moves the chapter's progress
    // on; the data folder lives in IndexedDB, so a reload finds it, and the book opens on it.
    const before = await book.readFile('/data/progress.sav');
    // The buttons take taps once they have faded in.
    await sleep(2000);
    const seen = book.lines.length;
    await book.tapObject('Canvas/Continue');
    await book.waitForLine(/^\[INFO\] Processing:cap1part3 - MOVIE - PART$/, 10000, seen);
    await sleep(2000);
    await book.tapObject('Skip');
    const progressUntil = Date.now() + 30000;
    while ((await book.readFile('/data/progress.sav')) === before) {
      assert.ok(Date.now() < progressUntil, 'continue stored no progress');
      await sleep(100);
    }
    const progress = await book.readFile('/data/progress.sav');
    assert.match(progress, /"CURRENT_CHAPTER":"0"/);
    assertNoErrors(book);
    await sleep(1000);
    // The page again, as a child opens it (without the scene that started the game).
    await book.goto(server.url);
    await book.waitForStart();
    assert.equal(await book.readFile('/data/progress.sav'), progress);
    const gameOvers = (await book.readFile('/data/analytics.jsonl'))
      .trim()
      .split('\n')
      .map((line) => JSON.parse(line))
      .filter((event) => event.event === 'gameOver')
      .map((event) => [event.entries.game, event.entries.state]);
    assert.deepEqual(gameOvers, [['cap1game1', 1]]);
    await book.tapStart();
    await book.waitForMenu();
    // The menu marks chapter 1, and its continue goes on from the kept position: the lesson
    // after the one skipped, not the chapter's first.
    assert.ok(await book.pointOf('Markers/Marker1'), 'chapter 1 is marked');
    assert.equal(await book.pointOf('Markers/Marker2'), null);
    const seenAtMenu = book.lines.length;
    await book.tapObject('autoplay');
    const next = await book.waitForLine(/^\[INFO\] Processing:/, 20000, seenAtMenu);
    assert.equal(next, '[INFO] Processing:cap1intro2 - MOVIE - GAME_INTRO');
    assertNoErrors(book);
  } finally {
    await book.close();
  }
});

test("offline videos download only into the room the browser's storage estimate leaves", async () => {
  // The settings of a book that has run once, with offline videos asked for.
  const settings = {
    RESOLUTION: '1280x720',
    QUALITY: '2',
    PLAYED_INTRO: 'true',
    VERSION: '8',
    OFFLINE_VIDEO: 'true',
  };
  for (const [quota, expected] of [
    [1000, /^\[INFO\] Not enough space to download!$/],
    [null, /^\[INFO\] start download$/],
  ]) {
    const beforeLoad = (page) =>
      quota !== null &&
      page.evaluateOnNewDocument((q) => {
        navigator.storage.estimate = () => Promise.resolve({ quota: q, usage: 0 });
      }, quota);
    const book = await BookPage.open(browser, server.url, { beforeLoad });
    try {
      await book.waitForStart();
      await book.page.evaluate((text) => Module.FS.writeFile('/data/settings.sav', text), JSON.stringify(settings));
      await book.tapStart();
      await book.waitForLine(expected, 60000);
      assertNoErrors(book);
    } finally {
      await book.close();
    }
  }
});

test('on a high-density screen the canvas has its pixels, and touches and clicks land where drawn', async () => {
  for (const by of ['touch', 'mouse']) {
    const beforeLoad = (page) => page.setViewport({ width: 800, height: 450, deviceScaleFactor: 2, hasTouch: true });
    const book = await BookPage.open(browser, server.url + '?scene=cap1game1', { beforeLoad });
    try {
      await book.waitForStart();
      await book.tapStart();
      await book.waitForGame();
      const canvas = await book.page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth, c.clientHeight]);
      assert.deepEqual(canvas, [1600, 900, 800, 450]);
      // The pad takes answers once the game's opening has faded in.
      await book.waitForLine(/^\[INFO\] Destroyed loading screen$/);
      await sleep(1500);
      let move = await book.nextMove();
      while (move.points.length === 0) {
        await sleep(100);
        move = await book.nextMove();
      }
      for (const point of move.points) {
        if (by === 'touch') await book.touch(point.x, point.y);
        else await book.page.mouse.click(point.x, point.y, { delay: 80 });
        await sleep(150);
      }
      await book.waitForLine(/^\[INFO\] Good Click$/, 5000);
      assert.ok(!book.lines.includes('[INFO] Bad Click'), `a ${by} landed beside its key`);
      assertNoErrors(book);
    } finally {
      await book.close();
    }
  }
});

test('cap6game4 (physics) runs 10 s without an error line', async () => {
  const book = await BookPage.open(browser, server.url + '?scene=cap6game4');
  try {
    await book.waitForStart();
    await book.tapStart();
    await book.waitForLine(/^\[INFO\] Loading:cap6game4$/, 90000);
    await book.waitForGame();
    const first = await book.screenshot();
    await sleep(10000);
    assert.notEqual(await book.nextMove(), null, 'the game is still open');
    assert.ok(imageDifference(first, await book.screenshot()).share > 0.001, 'the game moves');
    assertNoErrors(book);
  } finally {
    await book.close();
  }
});
