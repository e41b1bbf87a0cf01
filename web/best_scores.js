// The three best scores of each mode beside the canvas, read from what the page's storage keeps
// of hs.dat and hs2.dat (12 bytes: three int32 little-endian scores). Blocked or damaged storage
// shows a line of text instead; nothing here throws out of the page.
'use strict';

const bestScores = {
  tables: [{ file: 'hs.dat', list: 'best-normal', mode: 'normal game' },
           { file: 'hs2.dat', list: 'best-long', mode: 'long game' }],
  shown: '',

  // The stored bytes of a score file: null when none is kept yet; throws when storage is blocked.
  storedBytes(file) {
    const text = localStorage.getItem('brumblox/' + file);
    if (text === null) return null;
    return Uint8Array.from(atob(text), c => c.charCodeAt(0));
  },

  // { scores } with the three scores, { scores: [] } before a first game, or { problem }.
  read(file) {
    let bytes;
    try {
      bytes = this.storedBytes(file);
    } catch (error) {
      return error instanceof DOMException && error.name === 'InvalidCharacterError'
          ? { problem: 'damaged' } : { problem: 'blocked' };
    }
    if (bytes === null) return { scores: [] };
    if (bytes.length !== 12) return { problem: 'damaged' };
    const view = new DataView(bytes.buffer);
    return { scores: [0, 4, 8].map(offset => view.getInt32(offset, true)) };
  },

  note(results) {
    if (results.some(r => r.problem === 'blocked'))
      return 'This browser keeps no data for this page: best scores last until you leave it.';
    const damaged = this.tables.filter((table, i) => results[i].problem === 'damaged');
    if (damaged.length)
      return `The stored best scores of the ${damaged.map(t => t.mode).join(' and ')} are ` +
             'damaged; the next score that places starts a fresh table.';
    return '';
  },

  // Redraws the lists when what the storage holds has changed since they were last drawn.
  refresh() {
    const results = this.tables.map(table => this.read(table.file));
    const state = JSON.stringify(results);
    if (state === this.shown) return;
    this.shown = state;
    this.tables.forEach((table, i) => {
      const list = document.getElementById(table.list);
      const scores = results[i].scores || [];
      list.replaceChildren(...[0, 1, 2].map(rank => {
        const item = document.createElement('li');
        item.textContent = rank < scores.length ? String(scores[rank]) : '—';
        return item;
      }));
    });
    const note = document.getElementById('storage-note');
    note.textContent = this.note(results);
    note.hidden = note.textContent === '';
  },
};

bestScores.refresh();
addEventListener('storage', () => bestScores.refresh());  // another tab of the game saved
