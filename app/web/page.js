// The book's page: checks that the browser can run it, letterboxes the canvas, loads the
// WebAssembly and the content the first screens need (content/manifest.json lists every
// file; songs and videos are fetched when they are wanted), mounts the saved documents
// from IndexedDB and starts the book on the first tap, which also unlocks sound.
'use strict';
(function () {
  const WIDTH = 1280;
  const HEIGHT = 720;
  const CONTENT = '/content';
  const DATA = '/data';
  // Fetched after the start, in the background: the songs and the games' spoken titles and
  // instructions, which the menu does not need.
  const LATER = [/^Songs\//, /^sounds\/(phases|titles)\//, /\.mp4$/];
  const NEVER = [/\.mp4$/];

  const canvas = document.getElementById('canvas');
  const progress = document.getElementById('progress');
  const times = (window.tavroTimes = { pageStart: performance.timeOrigin });
  const show = (id) => {
    for (const screen of document.querySelectorAll('.screen')) screen.classList.toggle('hidden', screen.id !== id);
  };
  const problem = (text) => {
    document.getElementById('problem-text').textContent = text;
    show('problem');
  };

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem('Acest browser nu poate deschide cartea: nu are WebAssembly. Deschide-o într-un browser mai nou.');
    return;
  }
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    problem('Acest browser nu poate desena cartea: WebGL este oprit sau lipsește.');
    return;
  }

  // The canvas keeps the book's aspect, as large as the window allows, sharp at the
  // screen's pixel density.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    let width = window.innerWidth;
    let height = Math.round((width * HEIGHT) / WIDTH);
    if (height > window.innerHeight) {
      height = window.innerHeight;
      width = Math.round((height * WIDTH) / HEIGHT);
    }
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.left = Math.floor((window.innerWidth - width) / 2) + 'px';
    canvas.style.top = Math.floor((window.innerHeight - height) / 2) + 'px';
    times.pixelRatio = ratio;
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  fit();
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart'])
    document.addEventListener(type, (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  // A touch the browser sends uncancelable (while it scrolls, or not waiting for the page)
  // cannot be cancelled: SDL's handler tries anyway, which the browser reports as an error.
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    window.addEventListener(
      type,
      (e) => {
        if (!e.cancelable) e.preventDefault = () => {};
      },
      { capture: true, passive: true }
    );
  }
  document.addEventListener('dblclick', (e) => e.preventDefault());

  let runtimeReady;
  const runtime = new Promise((resolve) => (runtimeReady = resolve));
  window.Module = {
    canvas,
    noInitialRun: true,
    // The book's log: one line per message, prefixed by its level.
    print: (line) => {
      if (line.startsWith('[ERROR]')) console.error(line);
      else if (line.startsWith('[WARNING]')) console.warn(line);
      else console.log(line);
    },
    printErr: (line) => console.error(line),
    onRuntimeInitialized: () => runtimeReady(),
    onAbort: (what) => problem('Cartea s-a oprit: ' + what),
  };

  let total = 1;
  let done = 0;
  const advance = (bytes) => {
    done += bytes;
    progress.style.width = Math.min(100, (100 * done) / total) + '%';
  };

  async function fetchBytes(url) {
    const answer = await fetch(url);
    if (!answer.ok) throw new Error(url + ': ' + answer.status);
    return new Uint8Array(await answer.arrayBuffer());
  }
  function writeFile(path, bytes) {
    Module.FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    Module.FS.writeFile(path, bytes);
  }
  // Fetches `files` a few at a time and writes each as it comes, once the runtime is up.
  async function fetchAll(files, onEach) {
    let next = 0;
    const worker = async () => {
      while (next < files.length) {
        const file = files[next++];
        const bytes = await fetchBytes('content/' + file.path);
        await runtime;
        writeFile(CONTENT + '/' + file.path, bytes);
        if (onEach) onEach(file);
      }
    };
    await Promise.all(Array.from({ length: 6 }, worker));
  }

  function mountSaves() {
    Module.FS.mkdirTree(DATA);
    Module.FS.mount(Module.FS.filesystems.IDBFS, {}, DATA);
    return new Promise((resolve) =>
      Module.FS.syncfs(true, (error) => {
        if (error) console.warn('[WARNING] The saved documents could not be read: ' + error);
        resolve();
      })
    );
  }

  async function load() {
    const manifest = await (await fetch('content/manifest.json')).json();
    const now = manifest.files.filter((f) => !LATER.some((r) => r.test(f.path)));
    const later = manifest.files.filter((f) => LATER.some((r) => r.test(f.path)) && !NEVER.some((r) => r.test(f.path)));
    total = manifest.code + now.reduce((sum, f) => sum + f.size, 0);
    const script = document.createElement('script');
    script.src = 'tavro.js';
    document.body.appendChild(script);
    const font = fetchBytes('fonts/Andika-Regular.ttf');
    await Promise.all([fetchAll(now, (f) => advance(f.size)), runtime.then(() => advance(manifest.code))]);
    writeFile('/usr/share/fonts/truetype/andika/Andika-Regular.ttf', await font);
    await mountSaves();
    // The room for offline videos (free_space_web.js asks again as the book runs).
    if (navigator.storage && navigator.storage.estimate) {
      const estimate = await navigator.storage.estimate().catch(() => null);
      if (estimate) Module.tavroStorageFree = Math.max(0, (estimate.quota || 0) - (estimate.usage || 0));
    }
    show('start');
    requestAnimationFrame(() => (times.startShown = performance.now()));
    return later;
  }

  // index.html?scene=NAME opens the scene NAME as the book reaches it (tavro --scene).
  function sceneAsked() {
    const scene = new URLSearchParams(location.search).get('scene');
    return scene ? ['--scene', scene] : [];
  }

  function start(later) {
    const startScreen = document.getElementById('start');
    startScreen.addEventListener(
      'pointerup',
      () => {
        times.tapped = performance.now();
        show('none');
        const root = document.documentElement;
        if (root.requestFullscreen) root.requestFullscreen().catch(() => {});
        canvas.focus();
        Module.callMain(['--content', CONTENT, '--data-dir', DATA].concat(sceneAsked()));
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state !== 'running') audio.resume();
        fetchAll(later).catch((e) => console.warn('[WARNING] ' + e.message));
      },
      { once: true }
    );
  }

  load().then(start, (e) => problem('Cartea nu s-a putut încărca: ' + e.message));
})();
