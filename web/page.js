// The page around Plotwell's web host (src/hosts/web_host.cpp). It turns key presses (from the
// keyboard or the on-screen key pad) into the program's key codes, puts the rows of the picture
// the host hands over into the canvas, the screen's words into the text alternative and its
// changes into the live region, keeps the program's folder in IndexedDB file by file, lets one
// tab at a time run the program, and offers the controls beside the screen: sets loaded from
// and downloaded to the computer, links that carry a set, pictures of the screen, full screen.
// window.plotwell.idle() resolves when the program waits for a key with none queued and the
// canvas shows the current page.
'use strict';

(function () {
  const Folder = '/plotwell';
  const DataFiles = ['PWCAL.DAT', 'PW_INTRO.TXT', 'PW_INSTR.TXT'];
  const SetBytes = 3119;
  const StartKey = 'plotwell.start';  // a set to make current at the next start (this tab)
  const PictureKey = 'plotwell.pictures';  // how many pictures this browser has downloaded
  // The PC character set above 127 and below 32, for the text mirror.
  const PcHigh = 'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';
  const PcLow = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
  // Keys that arrive as 0 and then a second code.
  const Extended = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
  };
  const Plain = { Enter: 13, Escape: 27, Backspace: 8 };
  // The key pad: every key the program uses, as [KeyboardEvent.key, label, spoken name].
  const PadKeys = [
    ['Escape', 'Esc', 'Escape'], ['F1', 'F1', 'F1, key help'], ['Home', 'Home'], ['End', 'End'],
    ['PageUp', 'PgUp', 'Page up'], ['PageDown', 'PgDn', 'Page down'],
    ['Backspace', '⌫', 'Backspace'], ['Enter', 'Enter'],
    ['ArrowUp', '↑', 'Up arrow'], ['ArrowLeft', '←', 'Left arrow'], ['ArrowDown', '↓', 'Down arrow'],
    ['ArrowRight', '→', 'Right arrow'],
    ...'0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ'.split('').map((c) => [c, c]),
    ['+', '+', 'plus'], ['-', '−', 'minus'], ['.', '.', 'point'], ['/', '/', 'slash'],
    [',', ',', 'comma'], ['_', '_', 'underscore'],
  ];

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false, willReadFrequently: true });

  // ---- messages and questions -----------------------------------------------------------
  function say(text, isError = false) {
    const message = $('message');
    message.textContent = text;
    message.classList.toggle('error', isError);
  }

  // Asks in a modal dialog; resolves with the value of the choice ([value, label] pairs), or
  // the last choice's value when the dialog is closed with Escape.
  function ask(question, choices) {
    const dialog = $('ask');
    $('ask-text').textContent = question;
    return new Promise((resolve) => {
      const buttons = choices.map(([value, label]) => {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.choice = value;
        button.textContent = label;
        button.addEventListener('click', () => dialog.close(value));
        return button;
      });
      $('ask-choices').replaceChildren(...buttons);
      dialog.returnValue = '';
      dialog.addEventListener('close', () => {
        resolve(dialog.returnValue || choices[choices.length - 1][0]);
      }, { once: true });
      dialog.showModal();
      buttons[0].focus();
    });
  }

  // ---- keys and focus -------------------------------------------------------------------
  // When (performance.now(), from the navigation) the program started, first showed a picture
  // and first waited for a key: the figures of the page's benchmark; and how many times a
  // program that was not waiting for a key gave the browser a turn (pauses included).
  const times = { programStart: null, firstPicture: null, firstKeyWait: null, turns: 0 };
  const queue = [];
  let keyWaiter = null;   // resolves the program's key wait
  let idleWaiters = [];
  let waiting = false;    // the program waits for a key and none is queued
  let running = false;    // the program runs in this tab
  let programEnded = false;  // then the keys are the browser's again (F5 reloads)

  function keyCodes(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return null;
    if (event.key in Extended) return [0, Extended[event.key]];
    if (event.key in Plain) return [Plain[event.key]];
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return [code];
    }
    return null;
  }

  let shareKeyCount = () => {};  // tells the program how many keys are queued

  function typeKeys(codes) {
    queue.push(...codes);
    if (keyWaiter !== null && queue.length > 0) {
      const resolve = keyWaiter;
      keyWaiter = null;
      waiting = false;
      resolve(queue.shift());
    }
    shareKeyCount(queue.length);
  }

  canvas.addEventListener('keydown', (event) => {
    const codes = programEnded || !running ? null : keyCodes(event);
    if (codes === null) return;
    event.preventDefault();
    typeKeys(codes);
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // Every control gives the focus back to the screen once it has done its work, so that the
  // next key goes to the program and not to the control again.
  function backToScreen() {
    if (!$('ask').open) canvas.focus({ preventScroll: true });
  }

  function showKeyState() {
    const focused = document.activeElement === canvas && document.hasFocus();
    $('frame').classList.toggle('keys-here', focused);
    $('keys-state').textContent = focused
      ? 'Keys go to the screen.'
      : 'Keys do not go to the screen now: click it or press Tab to it.';
  }
  canvas.addEventListener('focus', showKeyState);
  canvas.addEventListener('blur', showKeyState);
  window.addEventListener('focus', showKeyState);
  window.addEventListener('blur', showKeyState);

  function buildKeyPad() {
    const pad = $('keypad');
    pad.replaceChildren(...PadKeys.map(([key, label, spoken]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key;
      button.textContent = label;
      if (spoken) button.setAttribute('aria-label', spoken);
      return button;
    }));
    // The pad never takes the focus from the screen, so the screen keeps its keys.
    pad.addEventListener('pointerdown', (event) => {
      if (event.target.closest('button')) event.preventDefault();
    });
    pad.addEventListener('click', (event) => {
      const button = event.target.closest('button[data-key]');
      if (button === null || button.disabled) return;
      const codes = keyCodes({ key: button.dataset.key });
      if (codes !== null && running && !programEnded) typeKeys(codes);
      backToScreen();
    });
  }

  function showKeyPad(shown) {
    $('keypad').hidden = !shown;
    document.body.classList.toggle('with-pad', shown);
    $('show-keys').setAttribute('aria-pressed', String(shown));
    $('show-keys').textContent = shown ? 'Hide the key pad' : 'Show the key pad';
  }
  buildKeyPad();
  showKeyPad(matchMedia('(pointer: coarse)').matches);
  $('show-keys').addEventListener('click', () => {
    showKeyPad($('keypad').hidden);
    backToScreen();
  });

  // Full screen takes the screen with its bar, message and key pad, so that the same button
  // (or the pad) still works there.
  $('fullscreen').addEventListener('click', async () => {
    try {
      if (document.fullscreenElement) await document.exitFullscreen();
      else await document.querySelector('main').requestFullscreen();
    } catch {
      say('This browser does not show the page in full screen here.', true);
    }
    backToScreen();
  });
  document.addEventListener('fullscreenchange', () => {
    $('fullscreen').textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });

  // ---- the screen's words ---------------------------------------------------------------
  // The UTF-16 code of each byte of the PC character set (every one a single code unit).
  const PcCodes = Uint16Array.from({ length: 256 }, (_, b) => {
    if (b < 32) return PcLow.charCodeAt(b);
    if (b < 127) return b;
    return b === 127 ? 0x2302 : PcHigh.charCodeAt(b - 128);
  });
  const utf16 = new TextDecoder('utf-16le');
  // One row is 80 cells and a line end.
  function pcText(bytes) {
    const codes = new Uint16Array(bytes.length);
    for (let row = 0; row < bytes.length; row += 81) {
      const end = Math.min(row + 80, bytes.length);
      for (let i = row; i < end; ++i) codes[i] = PcCodes[bytes[i]];
      if (end < bytes.length) codes[end] = 10;
    }
    return utf16.decode(codes);
  }

  // The console's text as it is read: no leader dots, no frames, no empty lines.
  function readable(text) {
    return text.split('\n')
      .map((line) => line.replace(/\.{3,}/g, ' ').replace(/[░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀■]/g, ' ')
        .replace(/\s+/g, ' ').trim())
      .filter((line) => line !== '')
      .join('\n');
  }

  let consoleText = '';
  let described = '';
  let saying = { description: '', readout: '' };  // the screen's words as last handed over
  let saidSinceKey = false;  // the screen's words changed since the program last read a key
  // The whole text alternative goes into `description` (the canvas's description); the live
  // region gets the lines that are new, so a moved highlight or a new prompt is announced
  // alone. A screen that set its words since the last key is read from them; one that only
  // changed its console (a text screen that sets no words) from its console text.
  function words(consoleBytes, description, readout) {
    if (consoleBytes !== null) {
      consoleText = pcText(consoleBytes);
      $('mirror').textContent = consoleText;
      refreshCurrent();
    }
    if (description !== null) {
      saying = { description, readout };
      saidSinceKey = true;
    }
    const next = saidSinceKey && saying.description !== ''
      ? [saying.description, saying.readout].filter((t) => t).join('\n')
      : readable(consoleText);
    if (next === described) return;
    const before = new Set(described.split('\n'));
    const fresh = next.split('\n').filter((line) => line !== '' && !before.has(line));
    described = next;
    $('description').textContent = next;
    if (fresh.length > 0) $('said').textContent = fresh.join('\n');
  }

  // ---- the folder -----------------------------------------------------------------------
  // The folder lives in memory while the program runs and is kept in IndexedDB one record a
  // file (the layout emscripten's IDBFS uses, so folders of earlier visits carry on). A write-
  // back stores the files that changed and deletes the ones this tab deleted, and takes in
  // the files another tab stored meanwhile; it never drops a file it did not delete.
  const Db = { name: Folder, version: 21, store: 'FILE_DATA' };
  const FileMode = 0o100666;
  let known = new Map();  // file name -> the bytes IndexedDB holds, as this tab last saw them
  let database = null;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  async function openDatabase(name, version, create) {
    const r = indexedDB.open(name, version);
    r.onupgradeneeded = () => create(r.result, r.transaction);
    return request(r);
  }

  function openFolderStore() {
    return openDatabase(Db.name, Db.version, (db, transaction) => {
      const store = db.objectStoreNames.contains(Db.store)
        ? transaction.objectStore(Db.store) : db.createObjectStore(Db.store);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    });
  }

  // The files IndexedDB holds, by name.
  async function storedFiles() {
    const files = new Map();
    const store = database.transaction(Db.store, 'readonly').objectStore(Db.store);
    const [keys, values] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
    keys.forEach((key, i) => {
      const entry = values[i];
      if (typeof key === 'string' && key.startsWith(`${Folder}/`) && entry && entry.contents) {
        files.set(key.slice(Folder.length + 1), new Uint8Array(entry.contents));
      }
    });
    return files;
  }

  const path = (name) => `${Folder}/${name}`;
  const sameBytes = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);

  function folderNames() {
    return FS.readdir(Folder).filter((n) => n !== '.' && n !== '..' && FS.isFile(FS.stat(path(n)).mode));
  }

  // Stores this tab's changes, then takes in what other tabs stored (unless `pull` is false);
  // 0 when it worked, 1 when IndexedDB refused (a full quota).
  async function writeBackNow(pull = true) {
    const names = folderNames();
    const puts = [];
    for (const name of names) {
      const bytes = FS.readFile(path(name));
      if (!known.has(name) || !sameBytes(known.get(name), bytes)) puts.push([name, bytes]);
    }
    const deletes = [...known.keys()].filter((n) => !names.includes(n));
    if (puts.length > 0 || deletes.length > 0) {
      try {
        await new Promise((resolve, reject) => {
          const transaction = database.transaction(Db.store, 'readwrite');
          const store = transaction.objectStore(Db.store);
          transaction.oncomplete = resolve;
          transaction.onerror = transaction.onabort = () => reject(transaction.error);
          try {
            for (const [name, bytes] of puts) {
              store.put({ timestamp: new Date(), mode: FileMode, contents: bytes }, path(name));
            }
            for (const name of deletes) store.delete(path(name));
          } catch (error) {
            transaction.abort();
            reject(error);
          }
        });
      } catch {
        return 1;
      }
      for (const [name, bytes] of puts) known.set(name, bytes);
      for (const name of deletes) known.delete(name);
    }
    if (!pull) return 0;
    for (const [name, bytes] of await storedFiles()) {
      if (!known.has(name) && !names.includes(name)) FS.writeFile(path(name), bytes);
      known.set(name, bytes);
    }
    return 0;
  }

  let syncChain = Promise.resolve(0);
  // Writes the folder back, one write-back at a time; 0 when it worked.
  function syncFolder(pull = true) {
    syncChain = syncChain.then(() => writeBackNow(pull), () => 1);
    return syncChain;
  }

  async function loadFolder() {
    database = await openFolderStore();
    FS.mkdir(Folder);
    known = await storedFiles();
    for (const [name, bytes] of known) FS.writeFile(path(name), bytes);
    FS.chdir(Folder);
  }

  function setNames() {
    return folderNames().filter((n) => /^[^.]{1,8}\.tpw$/i.test(n)).sort();
  }

  function existing(name) {
    return folderNames().find((n) => n.toUpperCase() === name.toUpperCase()) || null;
  }

  let currentFile = '';  // the file the main menu's Save line names
  function refreshCurrent() {
    const name = running ? Module.UTF8ToString(Module._plotwell_current_file()) : '';
    if (name !== currentFile) {
      currentFile = name;
      refreshFiles();
    }
  }

  // The list shows the folder's sets; the one chosen stays chosen, else the current one is.
  let chosenByUser = '';
  function refreshFiles() {
    if (!running) return;
    const select = $('files');
    const names = setNames();
    select.replaceChildren(...names.map((n) => {
      const option = document.createElement('option');
      option.value = n;
      option.textContent = n.toUpperCase() === currentFile ? `${n} (current)` : n;
      return option;
    }));
    const current = names.find((n) => n.toUpperCase() === currentFile);
    select.value = names.includes(chosenByUser) ? chosenByUser : current || names[0] || '';
  }
  $('files').addEventListener('change', (event) => { chosenByUser = event.target.value; });

  // Calls the program with a copy of the bytes, ended by a zero, in its memory.
  function withBytes(bytes, call) {
    const at = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, at);
    Module.HEAPU8[at + bytes.length] = 0;
    try {
      return Module.UTF8ToString(call(at));
    } finally {
      Module._free(at);
    }
  }
  // Why the bytes are not one whole, valid set, or '' when they are.
  const setProblem = (bytes) => withBytes(bytes, (at) => Module._plotwell_check_set(at, bytes.length));
  // Why the name is not a set's file name, or '' when it is.
  const nameProblem = (name) => withBytes(new TextEncoder().encode(name), (at) => Module._plotwell_check_name(at));

  // The next free name made from a base name: the base, cut where needed, and 2, 3, ...
  function freeName(base) {
    for (let n = 2; n < 100000; ++n) {
      const digits = String(n);
      const name = `${base.slice(0, 8 - digits.length)}${digits}.TPW`;
      if (nameProblem(name) === '' && existing(name) === null) return name;
    }
    return null;
  }

  // The file of the folder that holds exactly these bytes, or null.
  function identicalFile(bytes) {
    return setNames().find((n) => sameBytes(FS.readFile(path(n)), bytes)) || null;
  }

  // Stores a file and writes the folder back; a write-back that fails (a full quota) puts the
  // folder back as it was and throws, so nothing has changed.
  async function storeFile(name, bytes) {
    const before = existing(name) === null ? null : FS.readFile(path(name));
    FS.writeFile(path(name), bytes);
    if (await syncFolder() !== 0) {
      if (before === null) FS.unlink(path(name));
      else FS.writeFile(path(name), before);
      await syncFolder();
      throw new Error(`The browser's storage for this page is full: ${name} was not stored`);
    }
    refreshFiles();
  }

  async function seedFolder() {
    for (const name of DataFiles) {
      if (existing(name)) continue;
      const response = await fetch(`data/${name}`);
      if (!response.ok) throw new Error(`data/${name}: ${response.status}`);
      FS.writeFile(path(name), new Uint8Array(await response.arrayBuffer()));
    }
  }

  function download(blob, name) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // ---- unsaved work ---------------------------------------------------------------------
  let leaving = false;  // the page reloads on purpose, after asking
  const unsaved = () => running && !programEnded && Module._plotwell_unsaved() === 1;

  window.addEventListener('beforeunload', (event) => {
    if (leaving || !unsaved()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // True when the program may be restarted: nothing is unsaved, or the user says so.
  async function mayRestart(what) {
    if (!unsaved()) return true;
    const answer = await ask(`The set in memory has changes that are not saved in ${currentFile}. ` +
      `${what} restarts Plotwell and loses them.`,
    [['restart', 'Restart and lose the changes'], ['cancel', 'Cancel']]);
    return answer === 'restart';
  }

  function restart(startSet) {
    if (startSet) sessionStorage.setItem(StartKey, startSet);
    leaving = true;
    location.reload();
  }

  // ---- sets in links --------------------------------------------------------------------
  // `#set=NAME.DATA` carries a set's name and its bytes compressed (deflate), DATA in base64url;
  // the older `#set=DATA` carries the bytes as they are. `set` may be in capitals.
  function toBase64Url(bytes) {
    let binary = '';
    for (const b of bytes) binary += String.fromCharCode(b);
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*={0,2}$/.test(text)) return null;
    const plain = text.replace(/=+$/, '').replace(/-/g, '+').replace(/_/g, '/');
    if (plain.length % 4 === 1) return null;
    try {
      const binary = atob(plain + '='.repeat((4 - plain.length % 4) % 4));
      return Uint8Array.from(binary, (c) => c.charCodeAt(0));
    } catch {
      return null;
    }
  }

  async function compress(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // The inflated bytes, or null when they are broken or longer than a set.
  async function inflate(bytes) {
    try {
      const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
      const out = new Uint8Array(SetBytes + 1);
      let length = 0;
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (length + value.length > out.length) {
          await reader.cancel();
          return null;
        }
        out.set(value, length);
        length += value.length;
      }
      return out.slice(0, length);
    } catch {
      return null;
    }
  }

  const linkPattern = /^#set=(.*)$/is;
  const isLink = (hash) => linkPattern.test(hash);

  // The set a link carries, as { base, bytes } (base may be ''), or null.
  async function readLink(hash) {
    const payload = linkPattern.exec(hash)[1];
    const dot = payload.indexOf('.');
    if (dot < 0) {
      const bytes = fromBase64Url(payload);
      return bytes === null ? null : { base: '', bytes };
    }
    const packed = fromBase64Url(payload.slice(dot + 1));
    const bytes = packed === null ? null : await inflate(packed);
    return bytes === null ? null : { base: payload.slice(0, dot).toUpperCase(), bytes };
  }

  async function makeLink(name, bytes) {
    const base = name.replace(/\.tpw$/i, '').toUpperCase();
    return `${location.origin}${location.pathname}#set=${base}.${toBase64Url(await compress(bytes))}`;
  }

  // Stores the set of a link and returns its base name, or '' when it was refused (with a
  // message). A set the folder already holds is not stored again: that file is the one used.
  async function storeLink(hash, said) {
    const set = await readLink(hash);
    const problem = set === null ? 'it is broken or cut short' : setProblem(set.bytes);
    if (problem !== '') {
      say(`The link does not hold a whole, valid set (${problem}), so nothing was stored: ` +
          'ask for the link again, copied in full.', true);
      return '';
    }
    const same = identicalFile(set.bytes);
    if (same !== null) {
      say(`The set from the link is already in the folder as ${same}; ${said}.`);
      return same.slice(0, -4);
    }
    const base = set.base !== '' && nameProblem(`${set.base}.TPW`) === '' ? set.base : 'LINK';
    const name = existing(`${base}.TPW`) === null ? `${base}.TPW` : freeName(base);
    if (name === null) {
      say(`The folder has no free name left for ${base}: nothing was stored.`, true);
      return '';
    }
    try {
      await storeFile(name, set.bytes);
    } catch (error) {
      say(`${error.message}.`, true);
      return '';
    }
    say(`The set from the link is stored as ${name}; ${said}.`);
    return name.slice(0, -4);
  }

  // A link in the address at the start: stored, and the fragment taken off the address so
  // that a reload does not store the set again.
  async function openLink() {
    if (!isLink(location.hash)) return '';
    const hash = location.hash;
    history.replaceState(null, '', location.pathname + location.search);
    return storeLink(hash, 'it is the current set');
  }

  // ---- one tab at a time ----------------------------------------------------------------
  // One tab at a time runs the program on the folder. With Web Locks (secure contexts) a lock
  // names the tab that runs it; without them a heartbeat record in IndexedDB does, and a
  // BroadcastChannel asks whether a tab whose heartbeat is late (a throttled background tab) is
  // still there. A tab that lets go says so on the channel. A waiting tab takes a folder that has
  // come free only after a grace period, so that a tab that reloads (F5, a restart) gets it back.
  // The tab's name survives its reloads; a duplicated tab, which inherits it, takes a new one.
  const TabKey = 'plotwell.tab';
  const newTabId = () => `${Date.now().toString(36)}-${Math.random().toString(36).slice(2)}`;
  let tabId = sessionStorage.getItem(TabKey) || newTabId();
  sessionStorage.setItem(TabKey, tabId);
  const tabs = new BroadcastChannel('plotwell');
  const Beat = 1000;
  const Late = 4000;
  const Grace = 5000;
  let lockDb = null;

  const pause = (milliseconds) => new Promise((resolve) => { setTimeout(resolve, milliseconds); });

  function lockRecord(change) {
    return new Promise((resolve, reject) => {
      const transaction = lockDb.transaction('lock', 'readwrite');
      const store = transaction.objectStore('lock');
      let result;
      store.get('holder').onsuccess = (event) => {
        result = change(event.target.result, store);
      };
      transaction.oncomplete = () => resolve(result);
      transaction.onerror = () => reject(transaction.error);
    });
  }

  function someoneAnswers() {
    return new Promise((resolve) => {
      const listen = (event) => {
        if (event.data.type === 'here') resolve(true);
      };
      tabs.addEventListener('message', listen);
      tabs.postMessage({ type: 'who' });
      setTimeout(() => {
        tabs.removeEventListener('message', listen);
        resolve(false);
      }, 300);
    });
  }

  const Heartbeat = {
    async open() {
      lockDb = await openDatabase('plotwell-lock', 1, (db) => db.createObjectStore('lock'));
    },
    free: (record) => !record || record.owner === tabId || Date.now() - record.at > Late,
    async looksFree() {
      return Heartbeat.free(await lockRecord((r) => r));
    },
    async take() {
      const record = await lockRecord((r) => r);
      if (!Heartbeat.free(record)) return false;
      // A record left by this tab before a reload, or one whose heartbeat is late: free unless
      // a tab that runs the program answers (then this tab is a duplicate, or the other is
      // throttled).
      if (record && await someoneAnswers()) {
        if (record.owner === tabId) {
          tabId = newTabId();
          sessionStorage.setItem(TabKey, tabId);
        }
        return false;
      }
      const taken = await lockRecord((r, store) => {
        if (!Heartbeat.free(r)) return false;
        store.put({ owner: tabId, at: Date.now() }, 'holder');
        return true;
      });
      if (taken) {
        setInterval(() => lockRecord((r, store) => store.put({ owner: tabId, at: Date.now() }, 'holder')), Beat);
        window.addEventListener('pagehide', () => {
          lockRecord((r, store) => { if (r && r.owner === tabId) store.delete('holder'); });
        });
      }
      return taken;
    },
  };

  const WebLock = {
    async open() {},
    async looksFree() {
      const { held } = await navigator.locks.query();
      return !held.some((lock) => lock.name === 'plotwell-folder');
    },
    take() {
      return new Promise((resolve) => {
        navigator.locks.request('plotwell-folder', { ifAvailable: true }, (lock) => {
          resolve(lock !== null);
          return lock === null ? undefined : new Promise(() => {});  // held while the page lives
        });
      });
    },
  };

  // Resolves when a tab says it let go, or after a beat.
  function releasedOrBeat() {
    return new Promise((resolve) => {
      const done = () => {
        clearTimeout(timer);
        tabs.removeEventListener('message', released);
        resolve();
      };
      const released = (event) => {
        if (event.data.type === 'released') done();
      };
      const timer = setTimeout(done, Beat);
      tabs.addEventListener('message', released);
    });
  }

  // Resolves once this tab holds the folder; calls whileWaiting() first when another has it.
  async function holdFolder(whileWaiting) {
    const lock = navigator.locks ? WebLock : Heartbeat;
    await lock.open();
    if (!await lock.take()) {
      whileWaiting();
      // Taken only when it still looks free a grace period after it first did.
      for (;;) {
        await releasedOrBeat();
        if (!await lock.looksFree()) continue;
        await pause(Grace);
        if (await lock.looksFree() && await lock.take()) break;
      }
    }
    window.addEventListener('pagehide', () => tabs.postMessage({ type: 'released' }));
  }

  // What the tab that runs the program answers the others: it is there, and it takes the
  // links they were opened with.
  tabs.addEventListener('message', async (event) => {
    if (!running) return;
    if (event.data.type === 'who') tabs.postMessage({ type: 'here' });
    if (event.data.type === 'link') {
      tabs.postMessage({ type: 'took-link', id: event.data.id });
      const base = await storeLink(event.data.hash, 'it was opened in another tab, and Plotwell ' +
        'makes it current when it restarts with it');
      if (base !== '') offerRestart(base);
    }
  });

  // A link opened in a tab that waits goes to the tab that runs the program; the waiting tab
  // keeps it for its own start when no tab takes it.
  function handLinkOver() {
    if (!isLink(location.hash)) return;
    const id = tabId;
    const listen = (event) => {
      if (event.data.type === 'took-link' && event.data.id === id) {
        tabs.removeEventListener('message', listen);
        history.replaceState(null, '', location.pathname + location.search);
        say('Plotwell is already open in another tab or window of this browser: the set of the ' +
            'link went to that tab, which stores it. This tab starts Plotwell by itself when that one closes.');
      }
    };
    tabs.addEventListener('message', listen);
    tabs.postMessage({ type: 'link', hash: location.hash, id });
  }

  const programControls = () => [...document.querySelectorAll('aside button, aside input, aside select, #keypad button')];
  function enableControls(enabled) {
    for (const control of programControls()) control.disabled = !enabled;
  }

  function whileWaiting() {
    $('waiting').hidden = false;
    say('Plotwell is already open in another tab or window of this browser, and one tab at a ' +
        'time runs it. This tab starts Plotwell by itself as soon as that one closes.', true);
    handLinkOver();
  }

  // ---- the controls ---------------------------------------------------------------------
  function chosenSet() {
    const name = $('files').value;
    if (!name) say('The folder holds no set.', true);
    return name || null;
  }

  $('download').addEventListener('click', () => {
    const name = chosenSet();
    if (name !== null) {
      download(new Blob([FS.readFile(path(name))], { type: 'application/octet-stream' }), name);
      say(`${name} is downloaded.`);
    }
    backToScreen();
  });

  $('make-link').addEventListener('click', async () => {
    const name = chosenSet();
    if (name === null) {
      backToScreen();
      return;
    }
    const link = $('link');
    link.value = await makeLink(name, FS.readFile(path(name)));
    link.hidden = false;
    let copied = false;
    try {
      await navigator.clipboard.writeText(link.value);
      copied = true;
    } catch {
      // a page without clipboard access leaves the link in its field for copying by hand
    }
    say(`The link carries ${name} as last saved${copied ? ' and is copied' : ' (copy it from the field)'}. ` +
        'Opening it stores the set under its name and makes it current.');
    backToScreen();
  });

  let offered = '';
  function offerRestart(base) {
    offered = base;
    const button = $('open-loaded');
    button.textContent = `Restart Plotwell with ${base}.TPW as the current set`;
    button.hidden = false;
  }

  // The set name a file of the computer is loaded under: the browser's " (1)" of a second
  // download taken off, in capitals.
  function loadName(fileName) {
    const match = /^(.*?)(?: \(\d+\))?(\.[^.]*)?$/.exec(fileName);
    return `${match[1]}${match[2] || ''}`.toUpperCase();
  }

  // Loads one file; returns [report, failed].
  async function loadFile(file) {
    let name = loadName(file.name);
    const bytes = new Uint8Array(await file.arrayBuffer());
    const problem = nameProblem(name) || setProblem(bytes);
    if (problem !== '') return [`${file.name} was not loaded: ${problem}.`, true];
    const taken = existing(name);
    if (taken !== null) {
      if (sameBytes(FS.readFile(path(taken)), bytes)) {
        return [`${file.name} is already in the folder as ${taken}: nothing to load.`, false];
      }
      const other = freeName(name.slice(0, -4));
      const choices = [['replace', `Replace ${taken}`]];
      if (other !== null) choices.push(['both', `Keep both (load it as ${other})`]);
      choices.push(['cancel', 'Cancel']);
      const answer = await ask(`The folder already holds a different ${taken}.`, choices);
      if (answer === 'cancel') return [`${file.name} was not loaded: you kept the folder's ${taken}.`, false];
      name = answer === 'both' ? other : taken;
    }
    try {
      await storeFile(name, bytes);
    } catch (error) {
      return [`${file.name} was not loaded: ${error.message}.`, true];
    }
    offerRestart(name.slice(0, -4));
    return [name === taken ? `${name} is replaced.` : `${name} is loaded.`, false];
  }

  $('load').addEventListener('change', async (event) => {
    const input = event.target;
    const reports = [];
    let failed = false;
    for (const file of input.files) {
      const [report, bad] = await loadFile(file);
      reports.push(report);
      failed ||= bad;
    }
    input.value = '';
    say(reports.join(' '), failed);
    backToScreen();
  });

  $('open-loaded').addEventListener('click', async () => {
    if (await mayRestart('Restarting with the loaded set')) restart(offered);
    else backToScreen();
  });

  $('restart').addEventListener('click', () => restart(''));

  window.addEventListener('hashchange', async () => {
    if (!isLink(location.hash) || !running) return;
    if (await mayRestart('Opening the link')) {
      restart('');
    } else {
      history.replaceState(null, '', location.pathname + location.search);
      say('The link was not opened: the set in memory is as it was.');
      backToScreen();
    }
  });

  // ---- pictures -------------------------------------------------------------------------
  // The picture of the shown page, drawn by the program from the page's recording as SVG; the
  // PNG is that SVG drawn onto a 1280 x 960 canvas by the browser.
  function pictureName(extension) {
    const count = Number(localStorage.getItem(PictureKey) || '0') + 1;
    localStorage.setItem(PictureKey, String(count));
    const base = (currentFile || 'PLOTWELL.TPW').replace(/\.tpw$/i, '');
    return `${base}-${count}.${extension}`;
  }

  function pictureSvg() {
    return Module.UTF8ToString(Module._plotwell_picture_svg());
  }

  // Drawn smoothed, as the window program's pictures are: the recording's lines have the ends
  // they were computed at, so a curve is drawn along them rather than along the pixels.
  async function pngOf(svg) {
    const image = new Image();
    const url = URL.createObjectURL(new Blob([svg], { type: 'image/svg+xml' }));
    try {
      image.src = url;
      await image.decode();
    } finally {
      URL.revokeObjectURL(url);
    }
    const out = document.createElement('canvas');
    out.width = 1280;
    out.height = 960;
    const c = out.getContext('2d', { alpha: false });
    c.drawImage(image, 0, 0, out.width, out.height);
    return new Promise((resolve) => out.toBlob(resolve, 'image/png'));
  }

  $('picture').addEventListener('click', async () => {
    const name = pictureName('png');
    try {
      download(await pngOf(pictureSvg()), name);
      say(`The picture of the screen is downloaded (${name}, 1280 x 960).`);
    } catch (error) {
      say(`The picture could not be made: ${error.message || error}.`, true);
    }
    backToScreen();
  });

  $('picture-svg').addEventListener('click', () => {
    const name = pictureName('svg');
    download(new Blob([pictureSvg()], { type: 'image/svg+xml' }), name);
    say(`The picture of the screen is downloaded (${name}, SVG).`);
    backToScreen();
  });

  // ---- what the host calls (Module.page) ------------------------------------------------
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => turns.shift()();

  const page = {
    // The next queued key (the host asks only when one is queued).
    takeKey() {
      times.firstKeyWait ??= performance.now();
      saidSinceKey = false;
      const code = queue.shift();
      shareKeyCount(queue.length);
      return code;
    },
    waitKey() {
      if (queue.length > 0) return page.takeKey();
      times.firstKeyWait ??= performance.now();
      saidSinceKey = false;
      waiting = true;
      for (const resolve of idleWaiters) resolve();
      idleWaiters = [];
      return new Promise((resolve) => { keyWaiter = resolve; });
    },
    shareKeyCount(write) {
      shareKeyCount = write;
      write(queue.length);
    },
    // A sleep of 0 gives the browser one turn of its event loop without a timer's delay.
    sleep(milliseconds) {
      times.turns += 1;
      return new Promise((resolve) => {
        if (milliseconds > 0) {
          setTimeout(resolve, milliseconds);
        } else {
          turns.push(resolve);
          channel.port2.postMessage(0);
        }
      });
    },
    async sync() {
      const error = await syncFolder();
      refreshFiles();
      if (error !== 0) say("The browser's storage for this page is full: the last change is not kept.", true);
      return error;
    },
    // `rgba` is a view of the program's memory: rows top to bottom (exclusive) changed.
    present(rgba, width, height, top, bottom) {
      times.firstPicture ??= performance.now();
      context.putImageData(new ImageData(rgba, width, height), 0, 0, 0, top, width, bottom - top);
    },
    words,
    ended(status) {
      waiting = false;
      programEnded = true;
      $('ended-text').textContent = status === 0
        ? 'Plotwell has ended.'
        : `Plotwell has ended with status ${status}; the screen shows why.`;
      // A program that ended normally left a blank screen; one that failed left its report.
      $('ended').classList.toggle('whole', status === 0);
      $('ended').hidden = false;
      $('restart').focus();
      say('Plotwell has ended. Reload the page (F5) or press "Start Plotwell again" to start it again.');
    },
  };

  window.plotwell = {
    idle: () => (waiting && queue.length === 0
      ? Promise.resolve()
      : new Promise((resolve) => idleWaiters.push(resolve))),
    pcText,
    sync: syncFolder,
    times,
  };

  async function start() {
    try {
      await holdFolder(whileWaiting);
      $('waiting').hidden = true;
      say('Starting Plotwell...');
      await loadFolder();
      await seedFolder();
      let startSet = sessionStorage.getItem(StartKey) || '';
      sessionStorage.removeItem(StartKey);
      running = true;
      startSet = (await openLink()) || startSet;
      // The folder was read a moment ago: only what this tab added goes back.
      if (await syncFolder(false) !== 0) say("The browser's storage for this page is full.", true);
      if (startSet !== '' && $('message').textContent.startsWith('Starting')) {
        say(`${startSet}.TPW is the current set.`);
      } else if ($('message').textContent.startsWith('Starting')) {
        say('Plotwell is running: type on its screen.');
      }
      enableControls(true);
      canvas.focus();
      times.programStart = performance.now();
      Module.callMain(startSet === '' ? [] : [startSet]);
    } catch (error) {
      running = false;
      say(`Plotwell could not start: ${error.message || error}`, true);
    }
  }

  enableControls(false);
  showKeyState();
  if (!window.isSecureContext) {
    $('offline').textContent = 'This address is not a secure one (only HTTPS and localhost are), ' +
      'so the browser does not keep the page for offline use: it needs the network at every visit. ' +
      'The sets are kept in this browser all the same.';
  }

  window.Module = {
    page,
    onRuntimeInitialized: start,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ('serviceWorker' in navigator) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
  }
}());
