// A test file's share of its tests: with KAVLO_SHARD="i/n" set, only every n-th test from the
// i-th (from 0) is declared, so that n runs of the file, each with its own browser and server,
// go side by side and together run every test once. Without it, every test is declared.
import { test as nodeTest } from "node:test";

const [share, shares] = (process.env.KAVLO_SHARD ?? "0/1").split("/").map(Number);
if (!(Number.isInteger(share) && Number.isInteger(shares) && share >= 0 && share < shares)) {
  throw new Error(`KAVLO_SHARD must be "i/n" with 0 <= i < n, not "${process.env.KAVLO_SHARD}"`);
}
let declared = 0;

// A test that hangs fails by itself, named, well within the file's own limit, and the file's
// other tests still run; a test may ask for longer.
const hangsAfter = 180000;

export function test(name, options, run) {
  const mine = declared % shares === share;
  declared += 1;
  if (!mine) {
    return undefined;
  }
  return typeof options === "function" ? nodeTest(name, { timeout: hangsAfter }, options) : nodeTest(name, { timeout: hangsAfter, ...options }, run);
}
