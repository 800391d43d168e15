// Starts Debian's chromium headless for the browser tests, drawing WebGL on the processor
// (SwiftShader). The browser is found on PATH, or named by TAVRO_CHROMIUM.
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

function chromiumPath() {
  if (process.env.TAVRO_CHROMIUM) return process.env.TAVRO_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH: run tools/setup --web, or set TAVRO_CHROMIUM');
}

export async function launchBrowser() {
  const args = [
    '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-quic',
    '--no-first-run',
    '--mute-audio',
  ];
  // Chromium will not start as root with its sandbox; a user keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: { width: 1280, height: 720, hasTouch: true },
  });
}
