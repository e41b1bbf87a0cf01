// The page around the game: the download with its progress bar, the click that starts the game
// (remembered from the first moment), the canvas scaled by whole factors of device pixels, the
// pause, sound and fullscreen buttons, the player's settings (music and effects levels, key
// bindings) kept in local storage, Web Audio for effects and songs, and the player files'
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
  Module.audio.context.resume().catch(() => {});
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
// The first key bound to pause or mute, whichever the player chose.
const pressBound = name => pressGameKey(settings.keys[name][0], '');
onButton(buttons.pause, () => pressBound('pause'));
function showMuted(muted) {
  buttons.mute.setAttribute('aria-pressed', String(muted));
  buttons.mute.textContent = muted ? 'Sound on' : 'Sound off';
}
// Before the game runs, the wish is kept and pressed once it does.
onButton(buttons.mute, () => {
  if (Module.calledRun) return pressBound('mute');
  Module.muteAtStart = !Module.muteAtStart;
  showMuted(Module.muteAtStart);
});
onButton(buttons.fullscreen, () => {
  if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
  else document.documentElement.requestFullscreen().catch(() => {});
});

// The player's settings, as the desktop game keeps them in settings.ini: levels 0..10 for the
// music and the effects, and for each key the game reads (and pause and mute) the page's key
// codes that press it. A key bound anew takes the key from whichever key had it, which gets the
// new key's old codes in exchange.
const settings = {
  storageKey: 'brumblox-settings',
  names: ['up', 'down', 'left', 'right', 'space', 'enter', 'pause', 'mute'],
  defaultKeys() {
    return {
      up: ['ArrowUp', 'KeyW'], down: ['ArrowDown', 'KeyS'], left: ['ArrowLeft', 'KeyA'],
      right: ['ArrowRight', 'KeyD'], space: ['Space'], enter: ['Enter', 'NumpadEnter'],
      pause: ['KeyP', 'Pause'], mute: ['KeyM'],
    };
  },
  music: 10, effects: 10, keys: null,
  waitingFor: null,  // the key whose new code the page waits for

  // What the storage holds, each part that is not what it should be at its default.
  load() {
    let stored = {};
    try {
      stored = JSON.parse(localStorage.getItem(this.storageKey)) || {};
    } catch {
      stored = {};
    }
    const level = value => Number.isInteger(value) && value >= 0 && value <= 10;
    this.music = level(stored.music) ? stored.music : 10;
    this.effects = level(stored.effects) ? stored.effects : 10;
    this.keys = this.defaultKeys();
    for (const name of this.names) {
      const codes = stored.keys && stored.keys[name];
      if (Array.isArray(codes) && codes.length && codes.every(c => typeof c === 'string'))
        this.keys[name] = codes;
    }
  },
  save() {
    try {
      localStorage.setItem(this.storageKey,
                           JSON.stringify({ music: this.music, effects: this.effects, keys: this.keys }));
    } catch {
      // storage blocked or full: the settings hold for this visit
    }
  },
  keyFor(code) { return this.names.findIndex(name => this.keys[name].includes(code)); },
  rebind(name, code) {
    const old = this.keys[name];
    this.keys[name] = [code];
    for (const other of this.names) {
      if (other === name || !this.keys[other].includes(code)) continue;
      const kept = this.keys[other].filter(c => c !== code);
      this.keys[other] = kept.concat(old.filter(c => c !== code && !kept.includes(c)));
    }
  },
};
settings.load();

// 0 is silent, 10 the full level, each step below it 3 dB down, as on the desktop.
const levelGain = level => level <= 0 ? 0 : 10 ** (-3 * (10 - level) / 20);

const settingsForm = {
  music: document.getElementById('music'),
  effects: document.getElementById('effects'),
  keys: document.getElementById('keys'),
  show() {
    for (const which of ['music', 'effects']) {
      this[which].value = settings[which];
      document.getElementById(which + '-level').textContent = settings[which];
    }
    this.keys.replaceChildren(...settings.names.map(name => {
      const row = document.createElement('tr');
      const label = document.createElement('th');
      label.scope = 'row';
      label.textContent = name;
      const codes = document.createElement('td');
      codes.textContent = settings.waitingFor === name ? 'press a key (Esc cancels)'
                                                       : settings.keys[name].join(', ');
      const change = document.createElement('td');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Change';
      button.dataset.key = name;
      button.addEventListener('click', () => {
        settings.waitingFor = name;
        button.blur();
        this.show();
      });
      change.append(button);
      row.append(label, codes, change);
      return row;
    }));
  },
};
for (const which of ['music', 'effects']) {
  settingsForm[which].addEventListener('input', () => {
    settings[which] = Number(settingsForm[which].value);
    settings.save();
    audio.applyLevels();
    settingsForm.show();
  });
}
document.getElementById('reset-keys').addEventListener('click', event => {
  settings.keys = settings.defaultKeys();
  settings.waitingFor = null;
  settings.save();
  settingsForm.show();
  event.target.blur();
});
// The key pressed while the page waits for one is bound, and never reaches the game.
addEventListener('keydown', event => {
  if (!settings.waitingFor) return;
  event.preventDefault();
  event.stopImmediatePropagation();
  if (event.code !== 'Escape') {
    settings.rebind(settings.waitingFor, event.code);
    settings.save();
  }
  settings.waitingFor = null;
  settingsForm.show();
  canvas.focus();
}, true);
settingsForm.show();

const audio = {
  context: null, master: null, music: null, effects: null, muted: false,
  sounds: new Map(), voices: new Map(), songs: new Map(), song: null, wanted: null,

  open() {
    this.context = new AudioContext();
    this.master = this.context.createGain();
    this.master.connect(this.context.destination);
    this.music = this.context.createGain();
    this.effects = this.context.createGain();
    this.music.connect(this.master);
    this.effects.connect(this.master);
    this.applyLevels();
    for (const [digest, song] of Object.entries(self.brumbloxSongs || {}))
      this.songs.set(digest, fetch(song.url).then(r => r.arrayBuffer())
        .then(bytes => this.context.decodeAudioData(bytes))
        .then(buffer => ({ buffer, seconds: song.seconds })));
  },
  close() { this.haltSong(); this.context.close(); },
  applyLevels() {
    if (!this.context) return;
    this.music.gain.value = levelGain(settings.music);
    this.effects.gain.value = levelGain(settings.effects);
  },
  setRunning(running) {
    if (!this.context || !playing) return;
    // a context closed meanwhile (the game started afresh) has nothing left to resume
    (running ? this.context.resume() : this.context.suspend()).catch(() => {});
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
    entry.gain.connect(this.effects);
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
      this.song.connect(this.music);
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

// The player files (high scores, kept replays) outlive the page in its local storage, one item
// each. A write stores its file at once and fails when the storage throws (blocked, full), so
// that the game can say the file was not saved; a removal forgets the item.
const playerFiles = {
  prefix: 'brumblox/',
  store(name, bytes) {
    try {
      let text = '';
      for (const byte of bytes) text += String.fromCharCode(byte);
      localStorage.setItem(this.prefix + name, btoa(text));
      bestScores.refresh();
      replays.refreshSoon();
      return 1;
    } catch {
      return 0;
    }
  },
  forget(name) {
    try {
      localStorage.removeItem(this.prefix + name);
      replays.refreshSoon();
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
        // mkdirTree takes every path from the root
        if (slash > 0) FS.mkdirTree(FS.cwd() + '/' + name.slice(0, slash));
        FS.writeFile(name, bytes);
      } catch {
        // not base64: the game finds no such file and starts that table afresh
      }
    }
  },
};

// Replays: the best kept game of each mode to download, and a replay to watch, dropped onto the
// page, chosen with the file picker or named by the page's address (?watch=URL, this site's
// only). A refused replay says why beside the canvas. Watching writes nothing the player keeps.
const replays = {
  largest: 4 << 20,  // far beyond any game's replay: a larger file is no replay
  note: document.getElementById('replay-note'),
  waiting: null,     // { bytes, label } to watch once the game is there
  last: null,        // the replay watched last, for Watch again
  watching: false,
  refreshing: false,
  links: [],         // object URLs of the download links

  refuse(text) {
    this.note.textContent = text;
    this.note.hidden = false;
  },

  // Watches the bytes now if the game is there, else once it is.
  watch(bytes, label) {
    this.note.hidden = true;
    if (!Module.calledRun) {
      this.waiting = { bytes, label };
      return;
    }
    const pointer = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, pointer);
    const refusal = Module.ccall('WebWatchReplay', 'string', ['number', 'number'],
                                 [pointer, bytes.length]);
    Module._free(pointer);
    if (refusal) return this.refuse(`${label} cannot be watched: ${refusal}.`);
    this.last = { bytes, label };
    this.showWatching(true);
    document.getElementById('ready').textContent = 'Click to watch';
    canvas.focus();
  },

  async watchFile(file) {
    if (file.size > this.largest) return this.refuse(`${file.name} is too large to be a replay.`);
    try {
      this.watch(new Uint8Array(await file.arrayBuffer()), file.name);
    } catch {
      this.refuse(`${file.name} could not be read.`);
    }
  },

  // ?watch=URL: resolved against the page; another site's address is refused before any fetch.
  async watchAddressGiven() {
    const given = new URLSearchParams(location.search).get('watch');
    if (given === null) return;
    let address;
    try {
      address = new URL(given, location.href);
    } catch {
      return this.refuse(`"${given}" is no address of a replay.`);
    }
    if (address.origin !== location.origin)
      return this.refuse(`Only replays on this site can be watched here, not ${address.origin}.`);
    const label = decodeURIComponent(address.pathname.split('/').pop() || address.pathname);
    try {
      const response = await fetch(address);
      if (!response.ok) return this.refuse(`${label} could not be fetched (HTTP ${response.status}).`);
      const bytes = new Uint8Array(await response.arrayBuffer());
      if (bytes.length > this.largest) return this.refuse(`${label} is too large to be a replay.`);
      this.watch(bytes, label);
    } catch {
      this.refuse(`${label} could not be fetched.`);
    }
  },

  gameReady() {
    this.refresh();
    if (!this.waiting) return;
    const { bytes, label } = this.waiting;
    this.waiting = null;
    this.watch(bytes, label);
  },

  showWatching(watching) {
    this.watching = watching;
    document.getElementById('watching').hidden = !watching;
    document.getElementById('watched').hidden = true;
  },

  ended(score, mode) {
    this.showWatching(false);
    document.getElementById('watched-text').textContent =
        `The replay has ended: ${mode} game, ${score} points.`;
    document.getElementById('watched').hidden = false;
  },

  play() {
    this.showWatching(false);
    Module.ccall('WebPlay', 'number', [], []);
    document.getElementById('ready').textContent = 'Click to play';
    canvas.focus();
  },

  // After the game's pass that wrote the storage, not inside it.
  refreshSoon() {
    if (this.refreshing) return;
    this.refreshing = true;
    setTimeout(() => {
      this.refreshing = false;
      this.refresh();
    });
  },

  // Each mode's link gives the bytes of the kept game behind its best score, under its name.
  refresh() {
    if (!Module.calledRun) return;
    for (const url of this.links) URL.revokeObjectURL(url);
    this.links = [];
    let any = false;
    for (const [mode, id] of [[0, 'replay-normal'], [1, 'replay-long']]) {
      const link = document.getElementById(id);
      const path = Module.ccall('WebBestReplay', 'string', ['number'], [mode]);
      link.hidden = !path;
      if (!path) continue;
      const url = URL.createObjectURL(new Blob([FS.readFile(path)],
                                               { type: 'application/octet-stream' }));
      this.links.push(url);
      link.href = url;
      link.download = path.split('/').pop();
      link.title = link.download;
      any = true;
    }
    document.getElementById('no-replay').hidden = any;
  },
};

document.getElementById('replay-file').addEventListener('change', event => {
  const file = event.target.files[0];
  event.target.value = '';
  if (file) replays.watchFile(file);
});
const carriesFiles = event => event.dataTransfer && event.dataTransfer.types.includes('Files');
addEventListener('dragover', event => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  document.body.classList.add('dropping');
});
addEventListener('dragleave', event => {
  if (event.relatedTarget === null) document.body.classList.remove('dropping');
});
addEventListener('drop', event => {
  document.body.classList.remove('dropping');
  if (!carriesFiles(event)) return;
  event.preventDefault();
  const file = event.dataTransfer.files[0];
  if (file) replays.watchFile(file);
});
document.getElementById('watch-again').addEventListener('click', () => {
  if (replays.last) replays.watch(replays.last.bytes, replays.last.label);
});
document.getElementById('play').addEventListener('click', () => replays.play());
document.getElementById('stop-watching').addEventListener('click', () => replays.play());
// A game under way when the page goes (closed, reloaded, left) is kept, marked unfinished.
addEventListener('pagehide', () => {
  if (Module.calledRun) Module.ccall('WebLeavePage', null, [], []);
});

var Module = {
  canvas,
  audio,
  playerFiles,
  keyFor: code => settings.keyFor(code),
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
    Module.showPaused(paused);
  },
  showPaused(paused) {
    buttons.pause.textContent = paused ? 'Resume' : 'Pause';
    buttons.pause.setAttribute('aria-pressed', String(paused));
  },
  gameFinished: bytes => leaderboard.send(bytes),
  gameEnded() {
    bestScores.refresh();
    showProblem('Thanks for playing! Reload the page to play again.');
  },
  watchEnded(score, mode, closed) {
    if (closed) replays.play(); else replays.ended(score, mode);
  },
  onRuntimeInitialized() {
    if (testing) testing.readyAt = performance.now();
  },
  postRun() {
    if (Module.muteAtStart) pressBound('mute');
    document.getElementById('loading').hidden = true;
    document.getElementById('ready').hidden = false;
    replays.gameReady();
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

replays.watchAddressGiven();
load().catch(() => showProblem('The game could not be loaded. Reload the page to try again.'));

// After the first visit every file comes from the page's own cache, also offline.
if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
