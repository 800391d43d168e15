// The book's page in a browser tab, as the tests use it: opened in a browser context of its
// own (its own IndexedDB), its console gathered, its canvas touched with real touch events
// at the points the running book reports (app/page_probe.cpp).
import { setTimeout as sleep } from 'node:timers/promises';

export class BookPage {
  // `beforeLoad(page)` runs before the page's own scripts (to stand in for a browser API).
  static async open(browser, url, { context, beforeLoad } = {}) {
    const own = context || (await browser.createBrowserContext());
    const page = await own.newPage();
    if (beforeLoad) await beforeLoad(page);
    const book = new BookPage(own, page);
    await book.goto(url);
    return book;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => {
      const line = message.text();
      this.lines.push(line);
      if (message.type() === 'error') this.errors.push(line + ' (' + JSON.stringify(message.location()) + ')');
    });
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
  }

  async goto(url) {
    this.lines.length = 0;
    await this.page.goto(url);
  }

  // Until the tap-to-start screen is drawn; its time since the page's start, in ms.
  async waitForStart(timeout = 60000) {
    await this.page.waitForFunction(() => window.tavroTimes && window.tavroTimes.startShown, { timeout });
    return this.page.evaluate(() => window.tavroTimes.startShown);
  }

  async startShown() {
    return this.page.$eval('#start', (e) => !e.classList.contains('hidden') && getComputedStyle(e).display !== 'none');
  }

  // A finger down at a page point, lifted after a few frames.
  async touch(x, y, heldMs = 80) {
    await this.page.touchscreen.touchStart(x, y);
    await sleep(heldMs);
    await this.page.touchscreen.touchEnd();
  }

  async tapStart() {
    const viewport = this.page.viewport();
    await this.touch(viewport.width / 2, viewport.height / 2);
  }

  // A point of the book's screen (pixels, y up) on the page.
  async pagePoint(x, y) {
    // The book's screen is the canvas's drawing buffer (more pixels than the page gives it
    // on a high-density screen).
    const box = await this.page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixelsWide: c.width, pixelsHigh: c.height };
    });
    return {
      x: box.left + (x * box.width) / box.pixelsWide,
      y: box.top + ((box.pixelsHigh - y) * box.height) / box.pixelsHigh,
    };
  }

  // The page point of the active object at `path`, or null.
  async pointOf(path) {
    const at = await this.page.evaluate((target) => {
      if (!window.tavroTimes || !window.tavroTimes.tapped) return null;
      const xy = Module._malloc(16);
      try {
        const found = Module.ccall('tavro_probe_point', 'number', ['string', 'number'], [target, xy]);
        return found ? [Module.HEAPF64[xy >> 3], Module.HEAPF64[(xy >> 3) + 1]] : null;
      } finally {
        Module._free(xy);
      }
    }, path);
    return at && this.pagePoint(at[0], at[1]);
  }

  async waitForObject(path, timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    while (Date.now() < until) {
      const at = await this.pointOf(path);
      if (at) return at;
      await sleep(100);
    }
    throw new Error(`no ${path} within ${timeoutMs / 1000} s; the book said:\n` + this.lines.slice(-20).join('\n'));
  }

  async tapObject(path, timeoutMs) {
    const at = await this.waitForObject(path, timeoutMs);
    await this.touch(at.x, at.y);
  }

  // The open game's next right move: { kind, points } (page points), or null without a game.
  async nextMove() {
    const move = await this.page.evaluate(() => {
      const most = 8;
      const out = Module._malloc(8 * (1 + 2 * most));
      try {
        const count = Module.ccall('tavro_probe_next_move', 'number', ['number', 'number'], [out, most]);
        if (count < 0) return null;
        const at = out >> 3;
        const points = [];
        for (let i = 0; i < count; ++i) points.push([Module.HEAPF64[at + 1 + 2 * i], Module.HEAPF64[at + 2 + 2 * i]]);
        return { kind: Module.HEAPF64[at], points };
      } finally {
        Module._free(out);
      }
    });
    if (!move) return null;
    const points = [];
    for (const [x, y] of move.points) points.push(await this.pagePoint(x, y));
    return { kind: move.kind, points };
  }

  // The open game's end state (1 won, 0 lost), or null while it plays or without a game.
  async gameEnd() {
    return this.page.evaluate(() => {
      const state = Module._malloc(4);
      try {
        return Module.ccall('tavro_probe_game_end', 'number', ['number'], [state]) ? Module.HEAP32[state >> 2] : null;
      } finally {
        Module._free(state);
      }
    });
  }

  // Until the menu is open and stays: the first run's menu gives way to the introduction
  // video at once, and comes back after it.
  async waitForMenu(timeoutMs = 90000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      await this.waitForObject('autoplay', until - Date.now());
      const loads = this.lines.length;
      await sleep(1500);
      const later = this.lines.slice(loads).some((l) => l.startsWith('[INFO] Loading:'));
      if (!later && (await this.pointOf('autoplay'))) return;
      if (Date.now() > until) throw new Error('the menu did not stay open');
    }
  }

  // Until the open game reports its next move (its scene is loaded and started).
  async waitForGame(timeoutMs = 60000) {
    const until = Date.now() + timeoutMs;
    while ((await this.nextMove()) === null) {
      if (Date.now() > until) throw new Error('no game opened; the book said:\n' + this.lines.slice(-20).join('\n'));
      await sleep(100);
    }
  }

  // Until the book logs a line like `pattern`, from its line number `from` on.
  async waitForLine(pattern, timeoutMs = 60000, from = 0) {
    const until = Date.now() + timeoutMs;
    for (let seen = from; Date.now() < until; await sleep(100)) {
      for (; seen < this.lines.length; ++seen) if (pattern.test(this.lines[seen])) return this.lines[seen];
    }
    throw new Error(`no line like ${pattern} within ${timeoutMs / 1000} s; the book said:\n` + this.lines.slice(-20).join('\n'));
  }

  // A file of the page's file system (the data folder lives in IndexedDB), or null.
  async readFile(path) {
    return this.page.evaluate((p) => {
      try {
        return Module.FS.readFile(p, { encoding: 'utf8' });
      } catch {
        return null;
      }
    }, path);
  }

  async screenshot(clip) {
    return this.page.screenshot(clip ? { clip } : {});
  }

  async close() {
    await this.context.close();
  }
}
