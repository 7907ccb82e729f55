// Browser smoke test of the web build: serves build/web on 127.0.0.1 and opens the game in headless
// chromium (the system's, driven by playwright-core). On a phone-shaped page at device pixel ratio 2
// it waits for the title scene, clicks its play button and checks that the game scene starts and
// that both screens are drawn; a stored item it cannot read is moved aside and a reload reads back
// what the game saved. On a wide page at ratio 1 (the canvas a centred column) the play button is
// clicked again. Screenshots go to build/web/browser_test/.
//
//   node web/test_browser.mjs [BUILD_DIR]     (web/test_browser.sh installs the driver first)
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { dirname, extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { chromium } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = resolve(process.argv[2] ?? join(here, "..", "build", "web"));
const shotDir = join(buildDir, "browser_test");
const kTitleScene = 0;
const kGameScene = 1;
const kStoreItem = "bubblewall.prefs";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };

function serve(root) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    try {
      // A page of the same origin with no game on it, to set up the page's storage first.
      const file = path === "/" ? "/bubblewall.html" : path === "/blank" ? "/blank.html" : path;
      const body = file === "/blank.html" ? '<!doctype html><link rel="icon" href="data:,">' : readFileSync(join(root, file));
      response.writeHead(200, { "Content-Type": types[extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

/// Distinct colours (to 4 bits a channel) of a PNG, and the share of its pixels that are the most
/// common colour, decoded by the browser itself.
async function colourStats(tab, png) {
  return tab.evaluate(async (base64) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = ((data[i] >> 4) << 8) | ((data[i + 1] >> 4) << 4) | (data[i + 2] >> 4);
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const top = Math.max(...counts.values());
    return { width: image.width, height: image.height, colours: counts.size, topShare: top / (data.length / 4) };
  }, png.toString("base64"));
}

function check(condition, message) {
  if (!condition) throw new Error(message);
  console.log("ok: " + message);
}

/// The play button's centre in page pixels: the title scene's canvas (1242 x 2208 units, centred)
/// fits the width of a canvas no wider than 9:16, and the button is centred 400 units below the middle.
async function playButton(tab) {
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 + (400 * r.width) / 1242 };
}

/// Waits until the game has drawn `count` more frames.
async function framesPass(tab, count) {
  const now = await tab.evaluate(() => Module.bubblewallFrames ?? 0);
  await tab.waitForFunction((n) => Module.bubblewallFrames >= n, now + count, { timeout: 30000 });
}

async function openGame(tab, url) {
  await tab.goto(url);
  // Start-up makes the art and the sounds; then the title scene's pop-ins take a moment.
  await tab.waitForFunction(() => Module.bubblewallFrames > 0, null, { timeout: 60000 });
  check((await tab.evaluate(() => Module.bubblewallScene)) === kTitleScene, "the title scene is the first one drawn");
  await framesPass(tab, 30);
}

async function clickPlay(tab) {
  const at = await playButton(tab);
  await tab.mouse.click(at.x, at.y);
  const started = await tab
    .waitForFunction((n) => Module.bubblewallScene === n, kGameScene, { timeout: 10000 })
    .then(() => true, () => false);
  check(started, `a click on the play button at (${Math.round(at.x)}, ${Math.round(at.y)}) starts the game scene`);
}

async function screenshot(tab, name, what) {
  const png = await tab.screenshot({ path: join(shotDir, name) });
  const stats = await colourStats(tab, png);
  console.log(`${name}: ${JSON.stringify(stats)}`);
  check(stats.colours >= 40 && stats.topShare < 0.9, `${what} is drawn (not one flat colour)`);
  return png;
}

async function phonePage(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 2 });
  const tab = await context.newPage();
  watch(tab);
  // An item the store cannot read, as an older or broken version might leave it.
  await tab.goto(origin + "/blank");
  await tab.evaluate((item) => localStorage.setItem(item, "not a preference store"), kStoreItem);

  await openGame(tab, origin + "/bubblewall.html");
  const buffer = await tab.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(buffer[0] === 1080 && buffer[1] === 1920, `the drawing buffer is in physical pixels (${buffer.join(" x ")})`);
  const title = await screenshot(tab, "title.png", "the title scene");
  await clickPlay(tab);
  await framesPass(tab, 60);
  const play = await screenshot(tab, "play.png", "the game scene");
  check(!play.equals(title), "the game scene looks different from the title scene");
  const audio = await tab.evaluate(() => (typeof AL !== "undefined" && AL.currentCtx ? AL.currentCtx.audioCtx.state : "none"));
  console.log("audio context after the click: " + audio);

  const stored = () => tab.evaluate((item) => [localStorage.getItem(item), localStorage.getItem(item + ".unreadable-1"),
    localStorage.getItem(item + ".unreadable-2")], kStoreItem);
  const [saved, aside] = await stored();
  check(aside === "not a preference store", "the unreadable item was moved aside, not overwritten");
  check(saved !== null && saved.startsWith("bubblewall-prefs"), "the game saved its progress in the page's storage");
  await openGame(tab, origin + "/bubblewall.html");
  const [again, , secondAside] = await stored();
  check(again !== null && again.startsWith("bubblewall-prefs") && secondAside === null,
    "after a reload the game read its saved progress back (nothing more moved aside)");
  await context.close();
}

async function widePage(browser, origin) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  const tab = await context.newPage();
  watch(tab);
  await openGame(tab, origin + "/bubblewall.html");
  const r = await tab.evaluate(() => Module.canvas.getBoundingClientRect().toJSON());
  check(Math.round(r.width) === 405 && Math.round(r.left) === 438, "on a wide page the canvas is a centred 9:16 column");
  await clickPlay(tab);
  await framesPass(tab, 30);
  await screenshot(tab, "wide.png", "the game scene on a wide page");
  await context.close();
}

const errors = [];
function watch(tab) {
  tab.on("console", (m) => console.log(`page ${m.type()}: ${m.text()}`));
  tab.on("pageerror", (e) => errors.push(e.message));
}

async function main() {
  const server = await serve(buildDir);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const runningAsRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    chromiumSandbox: !runningAsRoot,  // root cannot use chromium's sandbox
    args: [
      "--use-angle=swiftshader",  // WebGL on the CPU: a headless machine has no GPU
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
  try {
    mkdirSync(shotDir, { recursive: true });
    await phonePage(browser, origin);
    await widePage(browser, origin);
    check(errors.length === 0, "no uncaught errors on the pages" + (errors.length ? ": " + errors.join("; ") : ""));
    console.log("screenshots: " + shotDir);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error("FAILED: " + error.message);
  process.exit(1);
});
