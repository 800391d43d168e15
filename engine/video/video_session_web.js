// The browser's side of video_session_web.cpp: a <video> element per session, kept in
// Module.tavroVideos by number. Its happenings are gathered as bits (1 loaded, 2 ended,
// 4 failed) for the session to take once a frame.
mergeInto(LibraryManager.library, {
  tavro_video_open: function (source, muted) {
    const path = UTF8ToString(source);
    let url = path;
    if (!/^https?:/.test(path)) {
      if (path.startsWith('/content/')) {
        // The content folder is served beside the page.
        url = path.substring(1);
      } else {
        // A downloaded video lives in the page's file system.
        try {
          url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'video/mp4' }));
        } catch (e) {
          url = path;
        }
      }
    }
    const video = document.createElement('video');
    const s = { video: video, url: url, happened: 0, frame: false, canvas: null, ctx: null };
    video.muted = muted != 0;
    video.playsInline = true;
    video.preload = 'auto';
    video.addEventListener('loadedmetadata', function () { s.happened |= 1; });
    video.addEventListener('ended', function () { s.happened |= 2; });
    video.addEventListener('error', function () { s.happened |= 4; });
    if (video.requestVideoFrameCallback) {
      const onFrame = function () {
        s.frame = true;
        video.requestVideoFrameCallback(onFrame);
      };
      video.requestVideoFrameCallback(onFrame);
    } else {
      video.addEventListener('timeupdate', function () { s.frame = true; });
    }
    video.src = url;
    video.play().catch(function () {});
    const videos = Module.tavroVideos || (Module.tavroVideos = { next: 1, open: {} });
    const id = videos.next++;
    videos.open[id] = s;
    return id;
  },

  tavro_video_close: function (id) {
    const s = Module.tavroVideos.open[id];
    delete Module.tavroVideos.open[id];
    s.video.pause();
    s.video.removeAttribute('src');
    s.video.load();
    if (s.url.startsWith('blob:')) URL.revokeObjectURL(s.url);
  },

  tavro_video_take: function (id) {
    const s = Module.tavroVideos.open[id];
    const happened = s.happened;
    s.happened = 0;
    return happened;
  },

  // Fills the state the session keeps: duration, position, paused, width, height.
  tavro_video_state: function (id, state) {
    const v = Module.tavroVideos.open[id].video;
    const at = state >> 3;
    HEAPF64[at] = isFinite(v.duration) ? v.duration : 0;
    HEAPF64[at + 1] = v.currentTime;
    HEAPF64[at + 2] = v.paused ? 1 : 0;
    HEAPF64[at + 3] = v.videoWidth;
    HEAPF64[at + 4] = v.videoHeight;
  },

  tavro_video_new_frame: function (id) {
    const s = Module.tavroVideos.open[id];
    const frame = s.frame && s.video.videoWidth > 0;
    s.frame = false;
    return frame ? 1 : 0;
  },

  // Draws the current frame at width x height and writes it as B, G, R, 255 bytes.
  tavro_video_draw: function (id, pixels, pitch, width, height) {
    const s = Module.tavroVideos.open[id];
    if (!s.canvas || s.canvas.width != width || s.canvas.height != height) {
      s.canvas = new OffscreenCanvas(width, height);
      s.ctx = s.canvas.getContext('2d', { willReadFrequently: true });
    }
    s.ctx.drawImage(s.video, 0, 0, width, height);
    const rgba = new Uint32Array(s.ctx.getImageData(0, 0, width, height).data.buffer);
    const words = pitch >> 2;
    const out = new Uint32Array(HEAPU8.buffer, pixels, words * height);
    for (let y = 0; y < height; ++y) {
      let from = y * width;
      let to = y * words;
      for (let x = 0; x < width; ++x) {
        const p = rgba[from++];
        out[to++] = 0xff000000 | ((p & 0xff) << 16) | (p & 0xff00) | ((p >>> 16) & 0xff);
      }
    }
    return 1;
  },

  tavro_video_set_paused: function (id, paused) {
    const v = Module.tavroVideos.open[id].video;
    if (paused) v.pause();
    else v.play().catch(function () {});
  },

  tavro_video_seek: function (id, seconds) {
    Module.tavroVideos.open[id].video.currentTime = seconds;
  },

  tavro_video_set_volume: function (id, amplitude) {
    Module.tavroVideos.open[id].video.volume = Math.min(1, Math.max(0, amplitude));
  },
});
