// The page around the game: the canvas scaled by whole factors, the hold overlay (click to
// play, paused, out of focus), Web Audio for effects and songs, and the player files' storage.
'use strict';

const canvas = document.getElementById('screen');
const context = canvas.getContext('2d');
const hold = document.getElementById('hold');
const mark = document.getElementById('mark');
const options = new URLSearchParams(location.search);  // seed=N, shot=PASS: for tests
let picture = null;
let pictures = 0;
let started = false;

function fit() {
  const factor = Math.max(1, Math.floor(Math.min(innerWidth, innerHeight) / 360));
  canvas.style.width = canvas.style.height = 360 * factor + 'px';
}
addEventListener('resize', fit);
fit();

function flash(text) {
  mark.textContent = text;
  mark.hidden = false;
  clearTimeout(flash.timer);
  flash.timer = setTimeout(() => { mark.hidden = true; }, 1500);
}

hold.addEventListener('click', () => {
  if (started || !Module.calledRun) return;
  started = true;
  Module.audio.context.resume();
  Module._WebStartPlaying();
  window.focus();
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
    if (!this.context || !started) return;
    if (running) this.context.resume(); else this.context.suspend();
  },
  toggleMute() {
    this.muted = !this.muted;
    this.master.gain.value = this.muted ? 0 : 1;
    flash(this.muted ? 'SOUND OFF (M)' : 'SOUND ON');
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
      const slash = name.lastIndexOf('/');
      if (slash > 0) FS.mkdirTree(name.slice(0, slash));
      FS.writeFile(name, Uint8Array.from(atob(storage.getItem(key)), c => c.charCodeAt(0)));
    }
  },
};

var Module = {
  canvas,
  audio,
  playerFiles,
  seed: Number(options.get('seed') || 0),
  putPicture(bytes, width, height) {
    pictures += 1;
    if (pictures === 1) Module.firstPictureAt = performance.now();
    if (pictures === Number(options.get('shot'))) Module.shot = bytes.slice();
    if (!picture) picture = context.createImageData(width, height);
    picture.data.set(bytes);
    context.putImageData(picture, 0, 0);
  },
  showHold(notStarted, paused, unfocused) {
    hold.hidden = !(notStarted || paused || unfocused);
    hold.textContent = notStarted ? 'Click to play' :
                       paused ? 'PAUSED — press P' : 'Click to continue';
  },
  gameEnded() {
    hold.hidden = false;
    hold.textContent = 'Thanks for playing! Reload the page to play again.';
  },
  onRuntimeInitialized() { Module.readyAt = performance.now(); },
  print: text => console.log(text),
  printErr: text => console.warn(text),
};
