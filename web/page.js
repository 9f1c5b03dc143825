// The page around Plotwell's web host (src/hosts/web_host.cpp). It turns key presses into the
// program's key codes, puts the pictures the host hands over into the canvas and the console's
// text into the screen-reader mirror, keeps the program's folder in IndexedDB, and offers the
// controls beside the screen: sets loaded from and downloaded to the computer, links that
// carry a set, and a picture of the screen.
// window.plotwell.idle() resolves when the program waits for a key with none queued and the
// canvas shows the current page.
'use strict';

(function () {
  const Folder = '/plotwell';
  const DataFiles = ['PWCAL.DAT', 'PW_INTRO.TXT', 'PW_INSTR.TXT'];
  const SetBytes = 3119;
  const StartKey = 'plotwell.start';  // a set to make current at the next start (this tab)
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

  const $ = (id) => document.getElementById(id);
  const canvas = $('screen');
  const context = canvas.getContext('2d', { alpha: false });

  // ---- messages -------------------------------------------------------------------------
  function say(text, isError = false) {
    const message = $('message');
    message.textContent = text;
    message.classList.toggle('error', isError);
  }

  // ---- keys -----------------------------------------------------------------------------
  // When (performance.now(), from the navigation) the program started, first showed a picture
  // and first waited for a key: the figures of the page's benchmark; and how many times a
  // program that was not waiting for a key gave the browser a turn (pauses included).
  const times = { programStart: null, firstPicture: null, firstKeyWait: null, turns: 0 };
  const queue = [];
  let keyWaiter = null;   // resolves the program's key wait
  let idleWaiters = [];
  let waiting = false;    // the program waits for a key and none is queued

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

  let programEnded = false;  // then the keys are the browser's again (F5 reloads)
  canvas.addEventListener('keydown', (event) => {
    const codes = programEnded ? null : keyCodes(event);
    if (codes === null) return;
    event.preventDefault();
    typeKeys(codes);
  });
  canvas.addEventListener('pointerdown', () => canvas.focus());

  // ---- text mirror ----------------------------------------------------------------------
  // One row is 80 cells and a line end.
  function pcText(bytes) {
    let text = '';
    for (let i = 0; i < bytes.length; ++i) {
      const b = bytes[i];
      if (i % 81 === 80) text += '\n';
      else if (b < 32) text += PcLow[b];
      else if (b < 127) text += String.fromCharCode(b);
      else if (b === 127) text += '⌂';
      else text += PcHigh[b - 128];
    }
    return text;
  }

  let currentFile = 'DEFAULT.TPW';  // the file the main menu's Save line names
  function mirror(bytes) {
    const text = pcText(bytes);
    $('mirror').textContent = text;
    const save = /Save \(File: ([A-Z][A-Z0-9]{0,7}\.TPW)\)/.exec(text);
    if (save !== null && save[1] !== currentFile) {
      currentFile = save[1];
      refreshFiles();
    }
  }

  // ---- the folder -----------------------------------------------------------------------
  let syncChain = Promise.resolve(0);
  // Writes the folder back to IndexedDB, one write-back at a time; 0 when it worked.
  function syncFolder() {
    syncChain = syncChain.then(() => new Promise((resolve) => {
      FS.syncfs(false, (error) => resolve(error ? 1 : 0));
    }));
    return syncChain;
  }

  function setNames() {
    return FS.readdir(Folder).filter((n) => /^[^.]{1,8}\.tpw$/i.test(n)).sort();
  }

  function existing(name) {
    return FS.readdir(Folder).some((n) => n.toUpperCase() === name.toUpperCase());
  }

  // The list shows the folder's sets; the one chosen stays chosen, else the current one is.
  let chosenByUser = '';
  function refreshFiles() {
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

  // True when the bytes are one whole set the program can work on.
  function isSet(bytes) {
    if (bytes.length !== SetBytes) return false;
    const p = Module._malloc(bytes.length);
    Module.HEAPU8.set(bytes, p);
    const ok = Module._plotwell_check_set(p, bytes.length) === 1;
    Module._free(p);
    return ok;
  }

  // Stores a new file and writes the folder back; a write-back that fails (a full quota)
  // takes the file away again and throws, so nothing has changed.
  async function storeFile(name, bytes) {
    FS.writeFile(`${Folder}/${name}`, bytes);
    if (await syncFolder() !== 0) {
      FS.unlink(`${Folder}/${name}`);
      await syncFolder();
      throw new Error(`The browser's storage for this page is full: ${name} was not stored.`);
    }
    refreshFiles();
  }

  async function seedFolder() {
    for (const name of DataFiles) {
      if (existing(name)) continue;
      const response = await fetch(`data/${name}`);
      if (!response.ok) throw new Error(`data/${name}: ${response.status}`);
      FS.writeFile(`${Folder}/${name}`, new Uint8Array(await response.arrayBuffer()));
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

  // ---- sets in links --------------------------------------------------------------------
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

  function freeLinkName() {
    for (let n = 1; n <= 9999; ++n) {
      const name = `LINK${n === 1 ? '' : n}.TPW`;
      if (!existing(name)) return name;
    }
    return null;
  }

  // Stores the set of a `#set=` link as a new file and returns its base name, or '' when
  // there is none or it was refused (with a message). The fragment is taken off the address,
  // so that a reload does not store the set again.
  async function openLink() {
    const match = /^#set=(.*)$/s.exec(location.hash);
    if (match === null) return '';
    history.replaceState(null, '', location.pathname + location.search);
    const bytes = fromBase64Url(match[1]);
    if (bytes === null || !isSet(bytes)) {
      say('The link does not hold a whole, valid set, so nothing was stored: ' +
          'ask for the link again, copied in full.', true);
      return '';
    }
    const name = freeLinkName();
    if (name === null) {
      say('The folder has no free LINK name left: nothing was stored.', true);
      return '';
    }
    try {
      await storeFile(name, bytes);
    } catch (error) {
      say(error.message, true);
      return '';
    }
    say(`The set from the link is stored as ${name} and is the current set.`);
    return name.slice(0, -4);
  }

  // ---- the controls ---------------------------------------------------------------------
  function chosenSet() {
    const name = $('files').value;
    if (!name) say('The folder holds no set.', true);
    return name || null;
  }

  $('download').addEventListener('click', () => {
    const name = chosenSet();
    if (name === null) return;
    download(new Blob([FS.readFile(`${Folder}/${name}`)], { type: 'application/octet-stream' }), name);
    say(`${name} is downloaded.`);
  });

  $('make-link').addEventListener('click', async () => {
    const name = chosenSet();
    if (name === null) return;
    const bytes = FS.readFile(`${Folder}/${name}`);
    const link = $('link');
    link.value = `${location.origin}${location.pathname}#set=${toBase64Url(bytes)}`;
    link.hidden = false;
    link.focus();
    link.select();
    let copied = false;
    try {
      await navigator.clipboard.writeText(link.value);
      copied = true;
    } catch {
      // a page without clipboard access leaves the link selected for copying by hand
    }
    say(`The link carries ${name} as last saved${copied ? ' and is copied' : ''}. ` +
        'Opening it stores the set as a new file and makes it current.');
  });

  const loaded = [];
  $('load').addEventListener('change', async (event) => {
    const input = event.target;
    const reports = [];
    let failed = false;
    for (const file of input.files) {
      const match = /^([A-Za-z][A-Za-z0-9]{0,7})\.tpw$/i.exec(file.name);
      const bytes = new Uint8Array(await file.arrayBuffer());
      let problem = null;
      if (match === null) {
        problem = 'its name is not a set name (one to eight letters or digits, a letter first, then .TPW)';
      } else if (bytes.length !== SetBytes || !isSet(bytes)) {
        problem = `it is not a set (a set is one record of ${SetBytes} bytes)`;
      } else if (existing(`${match[1]}.TPW`)) {
        problem = `the folder already holds ${match[1].toUpperCase()}.TPW`;
      }
      if (problem === null) {
        const name = `${match[1].toUpperCase()}.TPW`;
        try {
          await storeFile(name, bytes);
          reports.push(`${name} is loaded.`);
          loaded.push(name.slice(0, -4));
          continue;
        } catch (error) {
          problem = error.message;
        }
      }
      failed = true;
      reports.push(`${file.name} was not loaded: ${problem}.`);
    }
    input.value = '';
    if (loaded.length > 0) {
      const button = $('open-loaded');
      button.textContent = `Restart Plotwell with ${loaded[loaded.length - 1]}.TPW as the current set`;
      button.hidden = false;
    }
    say(reports.join(' '), failed);
  });

  $('open-loaded').addEventListener('click', () => {
    sessionStorage.setItem(StartKey, loaded[loaded.length - 1]);
    location.reload();
  });

  $('picture').addEventListener('click', () => {
    const out = document.createElement('canvas');
    out.width = 1280;
    out.height = 960;
    const c = out.getContext('2d');
    c.imageSmoothingEnabled = false;
    c.drawImage(canvas, 0, 0, out.width, out.height);
    out.toBlob((blob) => {
      download(blob, 'plotwell-screen.png');
      say('The picture of the screen is downloaded (plotwell-screen.png, 1280 x 960).');
    }, 'image/png');
  });

  $('restart').addEventListener('click', () => location.reload());
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith('#set=')) location.reload();
  });

  // ---- what the host calls (Module.page) ------------------------------------------------
  const channel = new MessageChannel();
  const turns = [];
  channel.port1.onmessage = () => turns.shift()();

  const page = {
    waitKey() {
      times.firstKeyWait ??= performance.now();
      if (queue.length > 0) {
        const code = queue.shift();
        shareKeyCount(queue.length);
        return code;
      }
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
    // `rgba` is a view of the program's memory: drawn at once, never kept.
    present(rgba, width, height) {
      times.firstPicture ??= performance.now();
      context.putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    mirror,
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
    times,
  };

  // One page at a time runs the program on the folder: two would each write back their own
  // copy of it, and the later write-back would drop the files only the other one made.
  function holdFolder() {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise((resolve) => {
      navigator.locks.request('plotwell-folder', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        return lock === null ? undefined : new Promise(() => {});  // held while the page lives
      });
    });
  }

  async function start() {
    try {
      if (!await holdFolder()) {
        say('Plotwell is already open in another tab or window of this browser: ' +
            'close it there, then reload this page.', true);
        return;
      }
      FS.mkdir(Folder);
      FS.mount(IDBFS, {}, Folder);
      await new Promise((resolve, reject) => FS.syncfs(true, (e) => (e ? reject(e) : resolve())));
      FS.chdir(Folder);
      await seedFolder();
      let startSet = sessionStorage.getItem(StartKey) || '';
      sessionStorage.removeItem(StartKey);
      startSet = (await openLink()) || startSet;
      if (await syncFolder() !== 0) say("The browser's storage for this page is full.", true);
      if (startSet !== '' && $('message').textContent.startsWith('Starting')) {
        say(`${startSet}.TPW is the current set.`);
      } else if ($('message').textContent.startsWith('Starting')) {
        say('Plotwell is running: type on its screen.');
      }
      refreshFiles();
      canvas.focus();
      times.programStart = performance.now();
      Module.callMain(startSet === '' ? [] : [startSet]);
    } catch (error) {
      say(`Plotwell could not start: ${error.message || error}`, true);
    }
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
