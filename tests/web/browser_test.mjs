// The web build in a real browser: Debian's chromium, headless, in real time, as a phone (a
// portrait touch screen with two device pixels per CSS pixel). Serves the site on 127.0.0.1,
// waits for the first stage, drags a finger on the canvas to walk the player onto the first coin
// place (which takes money), hides the page (the game saves), reloads it and checks that the
// money and the player's place came back. Reads the game through the state the page exposes
// (Module.engineState()) and the stage's layout from assets/Stages/stage1.json.
//
//   node browser_test.mjs SITE_FOLDER NODE_MODULES_FOLDER
//
// Prints one line per check, the frame rate, and "browser: N passed, N failed"; exits 1 when a
// check failed.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const [site, modules] = process.argv.slice(2);
if (!site || !modules || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node browser_test.mjs SITE_FOLDER NODE_MODULES_FOLDER (SITE_FOLDER/index.html must exist)");
  process.exit(2);
}
const puppeteer = createRequire(path.join(path.resolve(modules), "node_modules", "index.js"))("puppeteer-core");

const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const stageTimeoutMs = 90_000;

// A static server for the site, on a free port of the loopback address.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
function serve(folder) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = path.join(root, name === "/" ? "index.html" : path.normalize(name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const results = [];
function check(name, passed, detail) {
  results.push(passed);
  console.log(`${passed ? "ok" : "not ok"} - ${name}${detail ? ` (${detail})` : ""}`);
  return passed;
}

const state = (page) => page.evaluate(() => (window.Module && Module.engineState ? Module.engineState() : null));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);
const sameProgress = (now, then) =>
  now !== null && now.game.money === then.game.money && distance(now.game.player, then.game.player) < 0.05;
const progressChange = (then, now) =>
  now ? `money ${then.game.money} -> ${now.game.money}, place moved ${distance(then.game.player, now.game.player).toFixed(3)} m` : "no stage";

// The first stage is up: its flow manager has the money and the player stands on the floor.
// The stage's objects restore themselves from the save in start routines of their own, a few
// frames later: the state is read once it has settled.
async function waitForStage(page) {
  const deadline = Date.now() + stageTimeoutMs;
  while (Date.now() < deadline) {
    const now = await state(page).catch(() => null);
    if (now?.game?.scene === "Stage1" && now.game.money !== undefined && now.game.player) {
      await sleep(1000);
      return state(page);
    }
    await sleep(250);
  }
  return null;
}

async function waitFor(page, test, timeoutMs, ...args) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (await page.evaluate(test, ...args).catch(() => false)) return true;
    await sleep(100);
  }
  return false;
}

// The first stage's layout: where the player starts, the first coin place, the camera's angle.
const stage = JSON.parse(fs.readFileSync(new URL("../../assets/Stages/stage1.json", import.meta.url)));
const firstCoinPlace = stage.coinPlaces.reduce((first, place) => (place.order < first.order ? place : first));

// The screen direction (CSS pixels, y down) a finger drags in to walk along the world's (x, z):
// the joystick's direction is turned by the camera's angle about the up axis.
function screenDirection(x, z) {
  const angle = (stage.camera.angle * Math.PI) / 180;
  const right = x * Math.cos(angle) - z * Math.sin(angle);
  const up = x * Math.sin(angle) + z * Math.cos(angle);
  const length = Math.hypot(right, up);
  return { x: right / length, y: -up / length };
}

// A finger put down on the canvas and dragged 100 CSS pixels towards the target, held until the
// player stands on it (at most 8 s), then lifted. Returns whether it got there.
async function walkTo(page, target) {
  const client = await page.createCDPSession();
  const touch = (type, x, y) =>
    client.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  const from = (await state(page)).game.player;
  const direction = screenDirection(target[0] - from[0], target[2] - from[2]);
  const start = { x: phone.width / 2, y: phone.height * 0.6 };
  await touch("touchStart", start.x, start.y);
  for (let step = 1; step <= 10; ++step) {
    await touch("touchMove", start.x + direction.x * step * 10, start.y + direction.y * step * 10);
    await sleep(33);
  }
  let arrived = false;
  for (const deadline = Date.now() + 8_000; !arrived && Date.now() < deadline; await sleep(20)) {
    arrived = distance((await state(page)).game.player, target) < 0.5;
  }
  await touch("touchEnd");
  await client.detach();
  return arrived;
}

// Game frames per second over a few seconds of play, and the mean time a frame takes.
async function measureFrames(page, seconds) {
  const before = await state(page);
  const start = Date.now();
  await sleep(seconds * 1000);
  const after = await state(page);
  const elapsed = (Date.now() - start) / 1000;
  return { fps: (after.engine.frames - before.engine.frames) / elapsed, frameMs: after.engine.frameMilliseconds };
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "tavrin-browser-"));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
  headless: true,
  userDataDir: profile,
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
});
const consoleErrors = [];
try {
  const page = await browser.newPage();
  page.on("console", (message) => {
    if (message.type() === "error") consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
  await page.setViewport(phone);
  await page.goto(url);

  const first = await waitForStage(page);
  if (check("the first stage is reached", first !== null, first ? `money ${first.game.money}` : "timed out")) {
    check(
      "the canvas fills the portrait screen in device pixels",
      first.engine.width === phone.width * phone.deviceScaleFactor &&
        first.engine.height === phone.height * phone.deviceScaleFactor,
      `${first.engine.width} x ${first.engine.height}`,
    );
    const rate = await measureFrames(page, 5);
    console.log(`frame rate: ${rate.fps.toFixed(1)} frames/s, ${rate.frameMs.toFixed(2)} ms of work per frame`);

    const start = await state(page);
    const arrived = await walkTo(page, firstCoinPlace.position);
    // (Whether it waited for the touch cannot be seen here: the scripts that read the page count
    // as a user's gesture.)
    const audio = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? "none");
    check("the game's sound plays through Web Audio", audio === "running", `audio context ${audio}`);
    const walked = await state(page);
    check("a touch drag walks the player to the first coin place", arrived,
          `${distance(start.game.player, walked.game.player).toFixed(2)} m walked`);
    const price = firstCoinPlace.price;
    const paid = await waitFor(page, (money) => Module.engineState().game.money === money, 15_000, start.game.money - price);
    check("standing on it pays its price", paid, `money ${start.game.money} -> ${(await state(page)).game.money}`);
    await sleep(2000);  // What the payment opens pops in and settles.

    // Hidden as when the player switches to another tab or app: the game pauses and saves, and
    // the save is copied into IndexedDB; shown again, it plays on.
    const synced = await page.evaluate(() => Module.savesSynced ?? 0);
    const other = await browser.newPage();
    await other.bringToFront();
    const saved = await waitFor(page, (count) => (Module.savesSynced ?? 0) > count, 10_000, synced);
    const atSave = await state(page);
    check("hiding the page pauses the game and copies its save into IndexedDB", saved && atSave.engine.paused,
          `visibility ${await page.evaluate(() => document.visibilityState)}`);
    // A second visit reads what IndexedDB holds.
    await other.goto(url);
    const visit = await waitForStage(other);
    check("a new visit reads the money and the player's place back from IndexedDB", sameProgress(visit, atSave),
          progressChange(atSave, visit));
    await other.close();
    await page.bringToFront();
    check("showing the page again resumes the game", await waitFor(page, () => !Module.engineState().engine.paused, 5_000));

    // A reload straight after play: the save made as the page goes is kept over to the next visit.
    await walkTo(page, stage.player.position);
    await sleep(500);
    const beforeReload = await state(page);
    await page.reload();
    const back = await waitForStage(page);
    const walkedSinceSave = distance(beforeReload.game.player, atSave.game.player);
    check("a reload straight after play keeps the money and the player's place",
          walkedSinceSave > 1 && sameProgress(back, beforeReload),
          `${walkedSinceSave.toFixed(2)} m walked since the last save; ${progressChange(beforeReload, back)}`);

    await page.setViewport({ ...phone, width: 360, height: 740 });
    const resized = await waitFor(page, () => Module.engineState().engine.width === 720, 5_000);
    check("the canvas follows a resize", resized);
  }
  check("the page logs no errors", consoleErrors.length === 0, consoleErrors.slice(0, 3).join(" | "));
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
const failed = results.filter((passed) => !passed).length;
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
