// How much two screenshots (PNG) differ: the share of pixels whose colour moved by more
// than a small tolerance in any channel (which rendering noise stays under), leaving out
// the rectangles `ignored` ({ x, y, width, height } in image pixels).
import { PNG } from 'pngjs';

const TOLERANCE = 24;

export function imageDifference(pngA, pngB, ignored = []) {
  const a = PNG.sync.read(pngA);
  const b = PNG.sync.read(pngB);
  if (a.width !== b.width || a.height !== b.height) return { share: 1, pixels: a.width * a.height };
  const left = (x, y) => ignored.some((r) => x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height);
  let pixels = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const at = i / 4;
    if (ignored.length && left(at % a.width, Math.floor(at / a.width))) continue;
    if (
      Math.abs(a.data[i] - b.data[i]) > TOLERANCE ||
      Math.abs(a.data[i + 1] - b.data[i + 1]) > TOLERANCE ||
      Math.abs(a.data[i + 2] - b.data[i + 2]) > TOLERANCE
    )
      ++pixels;
  }
  return { share: pixels / (a.width * a.height), pixels };
}
