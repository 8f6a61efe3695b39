// The page around the game: the download progress, message boxes, full
// screen, and starting the sound on the first click as browsers require.
"use strict";

const loading = document.getElementById("loading");
const statusLine = document.getElementById("status");
const progress = document.getElementById("progress");
const messages = document.getElementById("messages");
const canvas = document.getElementById("canvas");

function showFailure(text) {
  loading.classList.remove("done");
  loading.classList.add("failed");
  statusLine.textContent = text;
  progress.hidden = true;
}

// After the ending the canvas stands still: the page offers the next start,
// whose title begins a new stay.
function offerNewStart() {
  showFailure("The story has ended.");
  const again = document.createElement("button");
  again.type = "button";
  again.id = "play-again";
  again.textContent = "Play again";
  // The finished game's save was just put away; the reload waits until the
  // browser's storage has it.
  again.addEventListener("click", () => Module.FS.syncfs(false, () => location.reload()));
  loading.append(again);
  again.focus();
}

function showMessageBox(caption, text) {
  const box = document.createElement("div");
  box.className = "message-box";
  box.setAttribute("role", "alertdialog");
  const title = document.createElement("h2");
  title.textContent = caption;
  const body = document.createElement("p");
  body.textContent = text;
  const ok = document.createElement("button");
  ok.type = "button";
  ok.textContent = "OK";
  ok.addEventListener("click", () => { box.remove(); canvas.focus(); });
  box.append(title, body, ok);
  messages.append(box);
}

// Frame statistics for whoever measures the page (the browser test).
const frameStats = { scene: -1, firstFieldFrameMs: null, fieldFrames: 0, fieldFrameMs: 0 };

// The player's own files (autosave, settings) live in the browser's storage:
// IndexedDB behind the folder SAVE_FOLDER, read before the game starts and
// written back a few seconds after each change and when the page is left.
const SAVE_FOLDER = "/save";
const SAVE_SYNC_MS = 3000;

function mountSaveFolder() {
  const fs = Module.FS;
  fs.mkdir(SAVE_FOLDER);
  fs.mount(fs.filesystems.IDBFS, {}, SAVE_FOLDER);
  Module.addRunDependency("save-folder");
  fs.syncfs(true, (error) => {
    if (error) console.warn("the saved game could not be read from the browser's storage", error);
    Module.removeRunDependency("save-folder");
    setInterval(storeSaveFolder, SAVE_SYNC_MS);
  });
}

let storing = false;
function storeSaveFolder() {
  if (storing) return;
  storing = true;
  Module.FS.syncfs(false, (error) => {
    storing = false;
    if (error) console.warn("the game could not be saved in the browser's storage", error);
  });
}
window.addEventListener("pagehide", storeSaveFolder);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden") storeSaveFolder();
});

var Module = {
  canvas,
  preRun: [mountSaveFolder, writeArchive],
  // The data package, fetched and unpacked by the page before the game's script runs.
  getPreloadedPackage() {
    const data = gamePackage;
    gamePackage = null;
    return data;
  },
  setStatus(text) { if (text) statusLine.textContent = text; },
  monitorRunDependencies(left) {
    if (left === 0) loading.classList.add("done");
  },
  print(text) { console.log(text); },
  printErr(text) { console.warn(text); },
  onAbort(what) { showFailure("The game stopped: " + what); },
  showMessageBox,
  gameEnded: offerNewStart,
  // After each frame: the scene number, whether it is the field, the frame's time.
  onGameFrame(scene, inField, ms) {
    frameStats.scene = scene;
    if (!inField) return;
    if (frameStats.firstFieldFrameMs === null) frameStats.firstFieldFrameMs = performance.now();
    frameStats.fieldFrames += 1;
    frameStats.fieldFrameMs += ms;
  },
  frameStats,
};

// The game data comes in two gzip-compressed files a plain static host can
// serve: the package of the loading picture, the sounds and the font, and the
// archive in its compact form (see "vazpack compact"), a tenth of VAZ.dat
// compressed. The game's script starts once both are unpacked.
const DATA_PACKAGE = "pelmora.data.gz";
const COMPACT_ARCHIVE = "VAZ.compact.gz";
let gamePackage = null;
let gameArchive = null;

// Fetches the files side by side, moving the progress bar by their bytes together.
async function downloadAll(urls) {
  const responses = await Promise.all(urls.map((url) => fetch(url)));
  for (const [i, response] of responses.entries()) {
    if (!response.ok) throw new Error(urls[i] + ": " + response.status + " " + response.statusText);
  }
  const total = responses.reduce((sum, r) => sum + (Number(r.headers.get("Content-Length")) || 0), 0);
  let loaded = 0;
  return Promise.all(responses.map(async (response) => {
    const chunks = [];
    for (const reader = response.body.getReader(); ;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      loaded += value.byteLength;
      if (total) progress.value = loaded / total;
    }
    return new Blob(chunks);
  }));
}

// A host that already sent a file gzip-encoded leaves the browser to unpack it.
async function unpackGzip(blob) {
  const magic = new Uint8Array(await blob.slice(0, 2).arrayBuffer());
  if (magic[0] !== 0x1f || magic[1] !== 0x8b) return blob.arrayBuffer();
  return new Response(blob.stream().pipeThrough(new DecompressionStream("gzip"))).arrayBuffer();
}

// The compact archive is 256 stored words, one per byte value, then the plain
// stream: storing each plain byte as its value's word gives an archive that
// the game reads exactly as the one it was made from.
function rebuildArchive(compact) {
  const wordOfByte = new Uint32Array(compact, 0, 256);
  const plain = new Uint8Array(compact, 256 * 4);
  const stored = new Uint32Array(plain.length);
  for (let k = 0; k < plain.length; ++k) stored[k] = wordOfByte[plain[k]];
  return new Uint8Array(stored.buffer);
}

function writeArchive() {
  Module.FS.mkdirTree("/game");
  Module.FS.writeFile("/game/VAZ.dat", gameArchive);
  gameArchive = null;
}

async function startGame() {
  statusLine.textContent = "Downloading the game data…";
  try {
    const [packed, compact] = await downloadAll([DATA_PACKAGE, COMPACT_ARCHIVE]);
    statusLine.textContent = "Unpacking the game data…";
    gamePackage = await unpackGzip(packed);
    gameArchive = rebuildArchive(await unpackGzip(compact));
  } catch (error) {
    showFailure("The game data could not be downloaded (" + error.message + ").");
    return;
  }
  const script = document.createElement("script");
  script.src = "pelmora.js";
  script.addEventListener("error", () => showFailure("The game could not be downloaded."));
  document.body.append(script);
}
startGame();

function resumeSound() {
  const sdl = Module.SDL2;
  if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
}
for (const kind of ["pointerdown", "keydown"]) {
  window.addEventListener(kind, resumeSound, { capture: true });
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else {
    document.getElementById("stage").requestFullscreen();
  }
  canvas.focus();
}
document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
// F11 fills the screen with the game rather than with the whole browser window;
// it is taken before the game sees it, as the game has no use for it.
window.addEventListener("keydown", (event) => {
  if (event.key !== "F11") return;
  event.preventDefault();
  event.stopPropagation();
  toggleFullscreen();
}, { capture: true });
