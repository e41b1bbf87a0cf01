// Sending games to the leaderboard server that serves this page. When /healthz of the page's
// own origin answers, a name field shows (the name kept in the page's storage) and each game
// played to the end of its ranking is posted to /api/v1/games with that name; a line under the
// field says where it landed ("SENT: #12 TODAY") or why it was not sent. Nothing is sent
// anywhere else, and nothing at all without a name.
'use strict';

const leaderboard = {
  on: false,
  nameKey: 'brumblox/leaderboard-name',
  section: document.getElementById('leaderboard'),
  field: document.getElementById('leaderboard-name'),
  status: document.getElementById('leaderboard-status'),

  // The stored name; '' when there is none or storage is blocked.
  storedName() {
    try {
      return localStorage.getItem(this.nameKey) || '';
    } catch (error) {
      return '';
    }
  },

  keepName(name) {
    try {
      localStorage.setItem(this.nameKey, name);
    } catch (error) {
      this.status.textContent = 'Your name cannot be kept: this page may not store anything.';
    }
  },

  // The note for a game the server took, as the desktop game shows it.
  note(answer) {
    const board = answer.board === 'daily' ? 'TODAY' : String(answer.board).toUpperCase();
    return `SENT: #${answer.rank} ${board}`;
  },

  async send(bytes) {
    const name = this.field.value.trim();
    if (!this.on || !name) return;
    let text;
    try {
      const response = await fetch('/api/v1/games?name=' + encodeURIComponent(name), {
        method: 'POST',
        headers: { 'Content-Type': 'application/octet-stream' },
        body: bytes,
      });
      const answer = await response.json().catch(() => ({}));
      text = response.ok ? this.note(answer)
                         : `Not sent: ${answer.error || 'the server answered ' + response.status}`;
    } catch (error) {
      text = 'Not sent: the leaderboard cannot be reached.';
    }
    this.status.textContent = text;
  },

  async start() {
    // Typing a name is not playing: the game's key listeners (on the window, capturing) are
    // passed over for keys typed into the field. Registered first, so it runs before them.
    for (const type of ['keydown', 'keyup']) {
      addEventListener(type, event => {
        if (event.target === this.field) event.stopImmediatePropagation();
      }, true);
    }
    try {
      const health = await fetch('/healthz', { cache: 'no-store' });
      if (!health.ok) return;
    } catch (error) {
      return;  // served by something else, or offline: no leaderboard
    }
    this.on = true;
    this.field.value = this.storedName();
    this.field.addEventListener('change', () => this.keepName(this.field.value.trim()));
    this.section.hidden = false;
  },
};
leaderboard.start();
