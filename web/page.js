// The page around the game: the download with its progress bar, the click that starts the game
// (remembered from the first moment), the canvas scaled by whole factors of device pixels, the
// pause, sound and fullscreen buttons, Web Audio for effects and songs, and the player files'
// storage. Tests set self.brumbloxTest before the page loads; players' pages have none of it.
'use strict';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const hold = document.getElementById('hold');
const buttons = {
  pause: document.getElementById('pause'),
  mute: document.getElementById('mute'),
  fullscreen: document.getElementById('fullscreen'),
};
const testing = self.brumbloxTest || null;  // { seed, shot } in tests
let picture = null;
let pictures = 0;
let clicked = false;  // the player asked to play, perhaps before the game could start
let playing = false;

// The largest whole number of device pixels per game pixel that fits, so that the picture stays
// sharp at 125 % and 150 % display scaling too. Fullscreen keeps only the header's buttons.
function fit() {
  const scale = devicePixelRatio || 1;
  const header = document.querySelector('header').offsetHeight;
  let width = innerWidth, height = innerHeight - header;
  if (!document.fullscreenElement) {
    const beside = innerWidth >= 360 + 260 + 48;  // the text column fits beside the canvas
    width -= beside ? 340 + 48 : 32;
    height -= 32 + (beside ? 24 : 0);
  }
  const factor = Math.max(1, Math.floor(Math.min(width, height) * scale / 360));
  canvas.style.width = canvas.style.height = 360 * factor / scale + 'px';
}
// A new display scaling (another monitor, the browser's zoom) need not resize the window.
function fitOnScaleChange() {
  matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
    fit();
    fitOnScaleChange();
  }, { once: true });
}
addEventListener('resize', fit);
document.addEventListener('fullscreenchange', fit);
fit();
fitOnScaleChange();

function showLoading(received, total) {
  document.getElementById('bar').value = total ? received / total : 0;
  const megabytes = bytes => (bytes / 1048576).toFixed(1);
  document.getElementById('bytes').textContent =
      total ? `${megabytes(received)} of ${megabytes(total)} MB` : `${megabytes(received)} MB`;
}

function showProblem(text) {
  document.getElementById('loading').hidden = true;
  document.getElementById('ready').hidden = true;
  const problem = document.getElementById('problem');
  problem.textContent = text;
  problem.hidden = false;
  hold.hidden = false;
}

// Starts the game once both the click and the game are there, whichever came last.
function startWhenReady() {
  if (playing || !clicked || !Module.calledRun) return;
  playing = true;
  Module.audio.context.resume();
  Module._WebStartPlaying();
  buttons.pause.disabled = false;
  canvas.focus();
}

hold.addEventListener('click', () => {
  clicked = true;
  startWhenReady();
});

// A click on a button leaves the keyboard with the game: Space and Enter must not press the
// button again. The pause and sound buttons press the game's own keys.
function pressGameKey(code, key) {
  for (const type of ['keydown', 'keyup'])
    dispatchEvent(new KeyboardEvent(type, { code, key, bubbles: true }));
}
function onButton(button, action) {
  button.addEventListener('click', () => {
    action();
    button.blur();
    canvas.focus();
  });
}
onButton(buttons.pause, () => pressGameKey('KeyP', 'p'));
function showMuted(muted) {
  buttons.mute.setAttribute('aria-pressed', String(muted));
  buttons.mute.textContent = muted ? 'Sound on' : 'Sound off';
}
// Before the game runs, the wish is kept and pressed once it does.
onButton(buttons.mute, () => {
  if (Module.calledRun) return pressGameKey('KeyM', 'm');
  Module.muteAtStart = !Module.muteAtStart;
  showMuted(Module.muteAtStart);
});
onButton(buttons.fullscreen, () => {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen().catch(() => {});
});

const audio = {
  context: null, master: null, muted: false,
  sounds: new Map(), voices: new Map(), songs: new Map(), song: null, wanted: null,

  open() {
    this.context = new AudioContext();
    this.master = this.context.createGain();
    this.master.connect(this.context.destination);
    for (const [digest, song] of Object.entries(self.brumbloxSongs || {}))
      this.songs.set(digest, fetch(song.url).then(r => r.arrayBuffer())
        .then(bytes => this.context.decodeAudioData(bytes))
        .then(buffer => ({ buffer, seconds: song.seconds })));
  },
  close() { this.haltSong(); this.context.close(); },
  setRunning(running) {
    if (!this.context || !playing) return;
    if (running) this.context.resume(); else this.context.suspend();
  },
  toggleMute() {
    this.muted = !this.muted;
    this.master.gain.value = this.muted ? 0 : 1;
    showMuted(this.muted);
  },
  loadSound(id, bytes) {
    this.sounds.set(id, this.context.decodeAudioData(bytes).catch(() => null));
  },
  freeSound(id) { this.sounds.delete(id); },
  startVoice(id, voice, gain, looping) {
    this.stopVoice(id, voice);
    const sound = this.sounds.get(id);
    if (!sound) return;
    const key = id + ':' + voice;
    const entry = { source: null, gain: this.context.createGain(), stopped: false };
    entry.gain.gain.value = gain;
    entry.gain.connect(this.master);
    this.voices.set(key, entry);
    sound.then(buffer => {
      if (!buffer || entry.stopped) return;
      entry.source = this.context.createBufferSource();
      entry.source.buffer = buffer;
      entry.source.loop = looping;
      entry.source.connect(entry.gain);
      entry.source.start();
    });
  },
  stopVoice(id, voice) {
    const key = id + ':' + voice;
    const entry = this.voices.get(key);
    if (!entry) return;
    entry.stopped = true;
    if (entry.source) entry.source.stop();
    entry.gain.disconnect();
    this.voices.delete(key);
  },
  setVoiceGain(id, voice, gain) {
    const entry = this.voices.get(id + ':' + voice);
    if (entry) entry.gain.gain.value = gain;
  },
  // A song starts from its beginning each time; a buffer loop repeats without a seam.
  startSong(digest, looping) {
    this.haltSong();
    const rendition = this.songs.get(digest);
    if (!rendition) return false;
    const wanted = this.wanted = {};
    rendition.then(({ buffer, seconds }) => {
      if (this.wanted !== wanted) return;
      this.song = this.context.createBufferSource();
      this.song.buffer = buffer;
      this.song.loop = looping;
      this.song.loopEnd = Math.min(seconds, buffer.duration);
      this.song.connect(this.master);
      this.song.start();
    });
    return true;
  },
  haltSong() {
    this.wanted = null;
    if (this.song) this.song.stop();
    this.song = null;
  },
};

// The player files (high scores and the like) outlive the page in its local storage, one item
// each. A write stores its file at once and fails when the storage throws (blocked, full), so
// that the game can say the file was not saved.
const playerFiles = {
  prefix: 'brumblox/',
  store(name, bytes) {
    try {
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      localStorage.setItem(this.prefix + name, btoa(text));
      bestScores.refresh();
      return 1;
    } catch {
      return 0;
    }
  },
  restoreAll() {
    let storage;
    try {
      storage = localStorage;
    } catch {
      return;  // storage blocked: the game starts with no player files
    }
    for (let i = 0; i < storage.length; ++i) {
      const key = storage.key(i);
      if (!key.startsWith(this.prefix)) continue;
      const name = key.slice(this.prefix.length);
      try {
        const bytes = Uint8Array.from(atob(storage.getItem(key)), c => c.charCodeAt(0));
        const slash = name.lastIndexOf('/');
        if (slash > 0) FS.mkdirTree(name.slice(0, slash));
        FS.writeFile(name, bytes);
      } catch {
        // not base64: the game finds no such file and starts that table afresh
      }
    }
  },
};

var Module = {
  canvas,
  audio,
  playerFiles,
  seed: testing ? testing.seed || 0 : 0,
  // index.html?daily: the normal game played is the day's daily game (the seed of the UTC date)
  daily: new URLSearchParams(location.search).has('daily'),
  putPicture(bytes, width, height, isNew) {
    if (isNew) {
      pictures += 1;
      if (testing && pictures === 1) testing.firstPictureAt = performance.now();
      if (testing && pictures === testing.shot) testing.picture = bytes.slice();
    }
    if (!picture) picture = context.createImageData(width, height);
    picture.data.set(bytes);
    context.putImageData(picture, 0, 0);
  },
  // The game draws its pause and focus marks itself; the page waits only for the first click.
  showHold(notStarted, paused) {
    hold.hidden = !notStarted;
    buttons.pause.textContent = paused ? 'Resume' : 'Pause';
    buttons.pause.setAttribute('aria-pressed', String(paused));
  },
  gameFinished: bytes => leaderboard.send(bytes),
  gameEnded() {
    bestScores.refresh();
    showProblem('Thanks for playing! Reload the page to play again.');
  },
  onRuntimeInitialized() {
    if (testing) testing.readyAt = performance.now();
  },
  postRun() {
    if (Module.muteAtStart) pressGameKey('KeyM', 'm');
    document.getElementById('loading').hidden = true;
    document.getElementById('ready').hidden = false;
    startWhenReady();
  },
  print: text => console.log(text),
  printErr: text => console.warn(text),
};

// game.wasm and game.data are fetched here, so that the bar can show the bytes received of the
// total, and handed to game.js, which would otherwise fetch them itself.
async function download(name, counted) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const chunks = [];
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    chunks.push(value);
    counted(value.length);
  }
  return new Uint8Array(await new Blob(chunks).arrayBuffer());
}

async function load() {
  const files = self.brumbloxFiles || {};
  const names = ['game.wasm', 'game.data'];
  const total = names.reduce((sum, name) => sum + (files[name] ? files[name].size : 0), 0);
  let received = 0;
  showLoading(0, total);
  const [wasm, data] = await Promise.all(names.map(name => download(name, bytes => {
    received += bytes;
    showLoading(received, total);
  })));
  Module.wasmBinary = wasm;
  Module.getPreloadedPackage = name => name.endsWith('game.data') ? data.buffer : null;
  const script = document.createElement('script');
  script.src = 'game.js';
  script.onerror = () => showProblem('The game could not be loaded. Reload the page to try again.');
  document.body.append(script);
}

load().catch(() => showProblem('The game could not be loaded. Reload the page to try again.'));

// After the first visit every file comes from the page's own cache, also offline.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
