// Serves the built page on loopback for the browser tests: the site folder at /, and the
// lesson videos (the download list and its files) under /download/ and /stream/, as the
// content server does. The book's configuration names the server's usual address; the test
// server hands it out with its own, so that it can listen on a free port.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.mp4': 'video/mp4',
  '.wav': 'audio/wav',
  '.ogg': 'audio/ogg',
};
const USUAL_ADDRESS = 'http://127.0.0.1:8765';
const CONFIGURATION = '/content/scenes/Init.json';

// The file a request names, or null when it leaves its folder.
function fileOf(site, lessons, urlPath) {
  for (const prefix of ['/download/', '/stream/']) {
    if (urlPath.startsWith(prefix)) return path.join(lessons, path.basename(urlPath.slice(prefix.length)));
  }
  const file = path.join(site, urlPath === '/' ? 'index.html' : urlPath);
  return file.startsWith(site + path.sep) ? file : null;
}

// Starts the server; resolves to { url, close, requests } once it listens. `requests` lists
// every path asked for, in order.
export function serveSite(site, lessons) {
  const requests = [];
  const server = http.createServer((request, response) => {
    const urlPath = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(urlPath);
    const file = fileOf(path.resolve(site), path.resolve(lessons), urlPath);
    let stat;
    try {
      stat = file && fs.statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Accept-Ranges': 'bytes',
    };
    if (urlPath === CONFIGURATION) {
      const text = fs.readFileSync(file, 'utf8').split(USUAL_ADDRESS).join(server.origin);
      response.writeHead(200, headers).end(text);
      return;
    }
    const range = /^bytes=(\d*)-(\d*)$/.exec(request.headers.range || '');
    if (range && (range[1] || range[2])) {
      const start = range[1] ? Number(range[1]) : Math.max(0, stat.size - Number(range[2]));
      const end = range[1] && range[2] ? Math.min(Number(range[2]), stat.size - 1) : stat.size - 1;
      if (start > end) {
        response.writeHead(416, { 'Content-Range': `bytes */${stat.size}` }).end();
        return;
      }
      headers['Content-Range'] = `bytes ${start}-${end}/${stat.size}`;
      headers['Content-Length'] = end - start + 1;
      response.writeHead(206, headers);
      fs.createReadStream(file, { start, end }).pipe(response);
      return;
    }
    headers['Content-Length'] = stat.size;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      server.origin = `http://127.0.0.1:${server.address().port}`;
      resolve({
        url: server.origin + '/',
        requests,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(() => done());
        }),
      });
    });
  });
}
