// The page's services around the game in the browser (an Emscripten --js-library, linked by app/CMakeLists.txt): the save folder
// /save kept in IndexedDB, sound unlocked by the first touch, the page's own <input> over the name
// entry, the WebGL context lost and restored, and the notices the player needs to see.
//
// Saves: /save is mounted on IDBFS before main() runs and filled from IndexedDB (a run dependency
// holds main back until then). After each commit of the save store, C++ calls
// mandate_web_save_committed(); the folder is written back within kSaveDelayMs, never two writes at
// once, and at once when the page is hidden or left. IDBFS writes the whole folder in one IndexedDB
// transaction, so what IndexedDB holds is always the folder as it was after some whole tick.
// IDBFS's own error path loses the error of an aborted transaction (a full storage never calls
// back), so aborts are caught on the database itself and a write that never answers times out.
mergeInto(LibraryManager.library, {
  $MandateServices__deps: ['$FS', '$IDBFS', 'malloc', 'free'],
  $MandateServices__postset: 'MandateServices.install();',
  $MandateServices: {
    kSaveDir: '/save',
    kSaveDelayMs: 300,
    kSyncTimeoutMs: 10000,
    storage: 'memory',      // 'persistent' once IndexedDB has been read and written back
    storageProblem: null,   // the notice shown for the last failure, null while writes work
    saves: { dirty: false, timer: null, syncing: false, generation: 0, watchdog: null },
    damagedAtStart: [],
    audioContexts: [],
    entry: { el: null, open: false, max: 0, composing: false, compText: '', rect: '', needsFocus: false },
    texts: {
      no_storage: {
        ko: '이 브라우저에는 진행 상황을 저장할 수 없습니다(사생활 보호 창이거나 저장소 사용이 거부됨). 게임은 계속할 수 있지만, 페이지를 닫으면 진행 상황이 사라집니다.',
        en: 'This browser cannot keep your progress (a private window, or storage was refused). You can play on, but your progress is lost when the page closes.'
      },
      storage_full: {
        ko: '브라우저의 저장 공간이 가득 차서 최근 진행 상황을 저장하지 못했습니다. 전에 저장된 내용은 그대로이며, 공간이 생기면 다시 저장합니다.',
        en: "The browser's storage is full, so your latest progress could not be saved. What was saved before is kept; saving resumes when there is room."
      },
      write_failed: {
        ko: '최근 진행 상황을 브라우저에 저장하지 못했습니다. 전에 저장된 내용은 그대로이며, 다음 진행 때 다시 저장합니다.',
        en: 'Your latest progress could not be saved in the browser. What was saved before is kept; the game tries again as you play.'
      },
      damaged: {
        ko: '저장된 게임을 읽을 수 없어 따로 보관해 두고 새로 시작합니다.',
        en: 'The saved game could not be read. It was kept aside, and a new game was started.'
      },
      context_lost: {
        ko: '화면이 잠시 끊겼습니다. 다시 그리는 중입니다…',
        en: 'The display was interrupted. Drawing it again…'
      },
      close: { ko: '닫기', en: 'Close' }
    },

    install: function() {
      addOnPreRun(MandateServices.mountSaves);
      if (typeof window == 'undefined') return;
      MandateServices.recordAudioContexts();
      // Browsers start sound only inside a user's gesture; touchstart is not one, touchend is.
      ['pointerup', 'touchend', 'keydown', 'mousedown'].forEach(function(type) {
        window.addEventListener(type, MandateServices.onGesture, true);
      });
      // Before the game sees a touch: hand over what the page's input holds, composition included.
      ['pointerdown', 'touchstart', 'mousedown'].forEach(function(type) {
        window.addEventListener(type, MandateServices.onPressAnywhere, true);
      });
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState == 'hidden') {
          MandateServices.writeSavesNow();
          MandateServices.suspendAudio();
        } else {
          MandateServices.resumeAudio(false);
        }
      });
      window.addEventListener('pagehide', function() { MandateServices.writeSavesNow(); });
      // The page's mandateStatus() (web/shell/pre.js) takes storage and audio from here.
      Module['statusParts'] = Module['statusParts'] || [];
      Module['statusParts'].push(function() {
        return { storage: MandateServices.storage, audio: MandateServices.audioState() };
      });
      var watchCanvas = function() {
        var canvas = MandateServices.canvas();
        if (!canvas) return;
        canvas.addEventListener('webglcontextlost', function(e) {
          e.preventDefault();  // without it the browser never gives the context back
          MandateServices.notice('context_lost', 'context_lost');
          if (typeof _mandate_web_graphics_lost == 'function') _mandate_web_graphics_lost();
        }, false);
        canvas.addEventListener('webglcontextrestored', function() {
          MandateServices.hideNotice('context_lost');
          if (typeof _mandate_web_graphics_restored == 'function') _mandate_web_graphics_restored();
        }, false);
      };
      if (document.readyState == 'loading') document.addEventListener('DOMContentLoaded', watchCanvas);
      else watchCanvas();
    },

    canvas: function() {
      return (typeof Module != 'undefined' && Module['canvas']) || document.getElementById('canvas');
    },

    // The page's language: ?lang=ko|en as the game's --lang, else the browser's first language.
    lang: function() {
      try {
        var q = new URLSearchParams(window.location.search).get('lang');
        if (q == 'ko' || q == 'en') return q;
      } catch (e) {}
      var l = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
      return /^ko([-_.]|$)/i.test(l) ? 'ko' : 'en';
    },

    // One notice per kind at the top of the page, in the page's language, until closed or replaced.
    notice: function(kind, textKey) {
      if (typeof document == 'undefined' || !document.body) return;
      var lang = MandateServices.lang();
      var box = document.getElementById('mandate-notices');
      if (!box) {
        box = document.createElement('div');
        box.id = 'mandate-notices';
        box.setAttribute('role', 'status');
        box.style.cssText = 'position:fixed;left:0;right:0;top:0;z-index:1000;display:flex;flex-direction:column;' +
            'align-items:center;gap:6px;padding:8px;pointer-events:none;font:15px/1.4 sans-serif';
        document.body.appendChild(box);
      }
      var item = document.getElementById('mandate-notice-' + kind);
      if (!item) {
        item = document.createElement('div');
        item.id = 'mandate-notice-' + kind;
        item.className = 'mandate-notice';
        item.style.cssText = 'max-width:min(92vw,520px);background:#2b3445;color:#ffffff;border-radius:10px;' +
            'padding:10px 12px;box-shadow:0 2px 8px #00000055;display:flex;gap:10px;align-items:flex-start;' +
            'pointer-events:auto;word-break:keep-all;overflow-wrap:anywhere';
        var text = document.createElement('span');
        text.className = 'mandate-notice-text';
        item.appendChild(text);
        var close = document.createElement('button');
        close.textContent = '×';
        close.setAttribute('aria-label', MandateServices.texts.close[lang]);
        close.style.cssText = 'background:none;border:0;color:#ffffff;font-size:20px;line-height:1;cursor:pointer';
        close.addEventListener('click', function() { item.remove(); });
        item.appendChild(close);
        box.appendChild(item);
      }
      item.setAttribute('data-text', textKey);
      item.querySelector('.mandate-notice-text').textContent = MandateServices.texts[textKey][lang];
    },

    hideNotice: function(kind) {
      var item = typeof document != 'undefined' && document.getElementById('mandate-notice-' + kind);
      if (item) item.remove();
    },

    // ---- saves -------------------------------------------------------------------------------------

    mountSaves: function() {
      var dir = MandateServices.kSaveDir;
      try { FS.mkdir(dir); } catch (e) {}
      var idb = null;
      try { idb = IDBFS.indexedDB(); } catch (e) { idb = null; }
      try {
        FS.mount(IDBFS, {}, dir);
      } catch (e) {
        idb = null;
      }
      if (!idb) {
        MandateServices.noStorage('no IndexedDB in this browser');
        return;
      }
      addRunDependency('mandate-saves');
      var finished = false;
      var finish = function(err) {
        if (finished) return;
        finished = true;
        if (err) {
          MandateServices.noStorage(err);
        } else {
          MandateServices.storage = 'persistent';
          MandateServices.damagedAtStart = MandateServices.damagedFiles();
          MandateServices.watchDatabase();
          if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persist().catch(function() {});
          }
        }
        removeRunDependency('mandate-saves');
      };
      // A refused IndexedDB may never answer at all; the game then starts from memory.
      setTimeout(function() { finish('IndexedDB did not answer'); }, MandateServices.kSyncTimeoutMs);
      // The database is opened here first: IDBFS's own open loses the error of a refused one (a private
      // window; its handlers read `this.error` inside arrow functions) and reports a TypeError about
      // an undefined database instead, so the log would not say why the save lives in memory.
      MandateServices.openDatabase(dir, function(err) {
        if (err) return finish(MandateServices.describe(err));
        try {
          FS.syncfs(true, function(err) { finish(err ? MandateServices.describe(err) : null); });
        } catch (e) {
          finish(MandateServices.describe(e));
        }
      });
    },

    // Opens IndexedDB as IDBFS would (its name, version and object store) and hands the connection to
    // IDBFS, which then uses it for every read and write of the folder.
    openDatabase: function(name, done) {
      var req;
      try {
        req = IDBFS.indexedDB().open(name, IDBFS.DB_VERSION);
      } catch (e) {
        return done(e);
      }
      if (!req) return done('IndexedDB is not available');
      req.onupgradeneeded = function(e) {
        var db = e.target.result, tx = e.target.transaction;
        var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) ? tx.objectStore(IDBFS.DB_STORE_NAME)
                                                                       : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function() {
        IDBFS.dbs[name] = req.result;
        done(null);
      };
      req.onerror = function(e) {
        if (e && e.preventDefault) e.preventDefault();
        done(req.error || 'IndexedDB refused to open');
      };
    },

    noStorage: function(reason) {
      MandateServices.storage = 'memory';
      console.warn('saves: the browser keeps no storage for this page (' + reason + '); playing from memory');
      MandateServices.whenBodyReady(function() { MandateServices.notice('storage', 'no_storage'); });
    },

    whenBodyReady: function(fn) {
      if (typeof document == 'undefined') return;
      if (document.body) fn();
      else document.addEventListener('DOMContentLoaded', fn);
    },

    describe: function(err) {
      if (!err) return 'unknown error';
      if (typeof err == 'string') return err;
      return (err.name ? err.name + ': ' : '') + (err.message || String(err));
    },

    damagedFiles: function() {
      try {
        return FS.readdir(MandateServices.kSaveDir).filter(function(n) { return n.indexOf('.damaged-') >= 0; });
      } catch (e) {
        return [];
      }
    },

    // An aborted write (a full storage) reaches the database as an abort event, not IDBFS's callback.
    watchDatabase: function() {
      var db = IDBFS.dbs && IDBFS.dbs[MandateServices.kSaveDir];
      if (!db || db.mandateWatched) return;
      db.mandateWatched = true;
      db.addEventListener('abort', function(e) {
        var t = e.target;
        if (t && t.mandateDirect) return;  // a write of the page's own, which reports itself
        MandateServices.syncDone(MandateServices.saves.generation, (t && t.error) || 'the write was aborted');
      });
    },

    // The store opened: a save it had to move aside gets a notice.
    started: function() {
      if (MandateServices.storage != 'persistent') return;
      var before = MandateServices.damagedAtStart;
      var now = MandateServices.damagedFiles();
      if (now.some(function(n) { return before.indexOf(n) < 0; })) {
        MandateServices.whenBodyReady(function() { MandateServices.notice('damaged', 'damaged'); });
        MandateServices.committed();  // keep the moved-aside file and the fresh save
      }
    },

    committed: function() {
      var s = MandateServices.saves;
      if (MandateServices.storage != 'persistent') return;
      s.dirty = true;
      if (!s.timer && !s.syncing) s.timer = setTimeout(MandateServices.writeSaves, MandateServices.kSaveDelayMs);
    },

    // The page is hidden or left: a browser may end it before another task runs, so the folder goes
    // into one IndexedDB transaction started right here (IDBFS's own write first waits for a read of
    // IndexedDB, which a closing page never gets back). Any write already under way holds an older or
    // the same state, and IndexedDB runs the two in the order they began, so the newest one lands last.
    writeSavesNow: function() {
      var s = MandateServices.saves;
      if (MandateServices.storage != 'persistent' || !s.dirty) return;
      if (s.timer) clearTimeout(s.timer);
      s.timer = null;
      var dir = MandateServices.kSaveDir;
      var db = IDBFS.dbs && IDBFS.dbs[dir];
      if (!db) {
        MandateServices.writeSaves();
        return;
      }
      try {
        var tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        tx.mandateDirect = true;
        var store = tx.objectStore(IDBFS.DB_STORE_NAME);
        FS.readdir(dir).forEach(function(name) {
          if (name == '.' || name == '..') return;
          var path = dir + '/' + name;
          IDBFS.loadLocalEntry(path, function(err, entry) {
            if (!err && entry.contents) store.put(entry, path);
          });
        });
        s.dirty = false;
        tx.onabort = function() {
          s.dirty = true;
          MandateServices.syncDone(-1, tx.error || 'the write was aborted', true);
        };
        if (tx.commit) tx.commit();
      } catch (e) {
        s.dirty = true;
        MandateServices.writeSaves();
      }
    },

    writeSaves: function() {
      var s = MandateServices.saves;
      if (s.timer) clearTimeout(s.timer);
      s.timer = null;
      if (MandateServices.storage != 'persistent' || s.syncing || !s.dirty) return;
      s.dirty = false;
      s.syncing = true;
      var generation = ++s.generation;
      s.watchdog = setTimeout(function() {
        MandateServices.syncDone(generation, 'the browser storage did not answer');
      }, MandateServices.kSyncTimeoutMs);
      try {
        FS.syncfs(false, function(err) { MandateServices.syncDone(generation, err); });
      } catch (e) {
        MandateServices.syncDone(generation, e);
      }
    },

    syncDone: function(generation, err, direct) {
      var s = MandateServices.saves;
      if (!direct) {
        if (generation != s.generation || !s.syncing) return;  // a late answer of a write given up
        s.syncing = false;
        clearTimeout(s.watchdog);
      }
      if (err) {
        // What IndexedDB held before stays; the folder is written again at the next commit.
        s.dirty = true;
        if (!direct && FS.syncFSRequests > 0) FS.syncFSRequests = 0;  // a failed write never counts itself off
        var full = err && (err.name == 'QuotaExceededError' || /quota/i.test(MandateServices.describe(err)));
        var key = full ? 'storage_full' : 'write_failed';
        if (MandateServices.storageProblem != key) {
          console.warn('saves: writing to the browser storage failed (' + MandateServices.describe(err) + ')');
        }
        MandateServices.storageProblem = key;
        MandateServices.notice('storage', key);
        return;
      }
      if (MandateServices.storageProblem) {
        MandateServices.storageProblem = null;
        MandateServices.hideNotice('storage');
      }
      if (s.dirty && !s.timer) s.timer = setTimeout(MandateServices.writeSaves, MandateServices.kSaveDelayMs);
    },

    // ---- sound -------------------------------------------------------------------------------------

    recordAudioContexts: function() {
      var Original = window.AudioContext || window.webkitAudioContext;
      if (!Original || Original.mandateRecorded) return;
      var contexts = MandateServices.audioContexts;
      var Recorded = function(options) {
        var ctx = options === undefined ? new Original() : new Original(options);
        contexts.push(ctx);
        return ctx;
      };
      Recorded.prototype = Original.prototype;
      Recorded.mandateRecorded = true;
      window.AudioContext = Recorded;
      if (window.webkitAudioContext) window.webkitAudioContext = Recorded;
    },

    onGesture: function(e) {
      MandateServices.resumeAudio(true);
      var entry = MandateServices.entry;
      // The on-screen keyboard opens only for a focus given inside a gesture (a phone's browser).
      if (entry.open && entry.needsFocus && entry.el && e.type != 'keydown') {
        entry.needsFocus = false;
        entry.el.focus();
      }
    },

    resumeAudio: function(gesture) {
      MandateServices.audioContexts.forEach(function(ctx) {
        if (ctx.state == 'suspended' && (gesture || ctx.mandateWasRunning)) ctx.resume().catch(function() {});
      });
    },

    suspendAudio: function() {
      MandateServices.audioContexts.forEach(function(ctx) {
        ctx.mandateWasRunning = ctx.state == 'running';
        if (ctx.state == 'running') ctx.suspend().catch(function() {});
      });
    },

    audioState: function() {
      var list = MandateServices.audioContexts.filter(function(c) { return c.state != 'closed'; });
      if (list.length == 0) return 'off';
      return list.some(function(c) { return c.state == 'running'; }) ? 'running' : 'suspended';
    },

    // ---- the name entry ----------------------------------------------------------------------------

    codePoints: function(s) { return Array.from(s).length; },

    // Hands the input's whole value to the game: `committed` counts any composition as typed.
    sendEntry: function(committed, submit) {
      var entry = MandateServices.entry;
      if (!entry.open || !entry.el) return;
      var value = entry.el.value;
      var begin = MandateServices.codePoints(value), end = begin;
      if (!committed && entry.composing && entry.compText) {
        var caret = entry.el.selectionEnd != null ? entry.el.selectionEnd : value.length;
        var at = caret - entry.compText.length;
        if (at < 0 || value.substring(at, caret) !== entry.compText) at = value.lastIndexOf(entry.compText);
        if (at >= 0) {
          begin = MandateServices.codePoints(value.substring(0, at));
          end = begin + MandateServices.codePoints(entry.compText);
        }
      }
      var size = lengthBytesUTF8(value) + 1;
      var ptr = _malloc(size);
      stringToUTF8(value, ptr, size);
      _mandate_web_entry_changed(ptr, begin, end, submit ? 1 : 0);
      _free(ptr);
      if (committed || !entry.composing) MandateServices.cutEntry();
    },

    // The input never holds more than the game's entry takes, so what the player sees is what counts.
    cutEntry: function() {
      var entry = MandateServices.entry;
      if (entry.max <= 0) return;
      var chars = Array.from(entry.el.value);
      if (chars.length > entry.max) entry.el.value = chars.slice(0, entry.max).join('');
    },

    onPressAnywhere: function(e) {
      var entry = MandateServices.entry;
      if (entry.open && entry.el && e.target !== entry.el) MandateServices.sendEntry(true, false);
    },

    makeEntry: function() {
      var entry = MandateServices.entry;
      if (entry.el) return entry.el;
      var el = document.createElement('input');
      el.type = 'text';
      el.id = 'mandate-entry';
      el.setAttribute('autocomplete', 'off');
      el.setAttribute('autocorrect', 'off');
      el.setAttribute('autocapitalize', 'off');
      el.setAttribute('spellcheck', 'false');
      el.setAttribute('enterkeyhint', 'done');
      // Invisible over the entry the game draws (text and composition); 16 px keeps phones from zooming.
      el.style.cssText = 'position:fixed;z-index:10;display:none;margin:0;padding:0;border:0;outline:none;' +
          'background:transparent;color:transparent;caret-color:transparent;opacity:0;font-size:16px';
      el.addEventListener('compositionstart', function() {
        entry.composing = true;
        entry.compText = '';
      });
      el.addEventListener('compositionupdate', function(e) {
        entry.compText = e.data || '';
      });
      el.addEventListener('compositionend', function() {
        entry.composing = false;
        entry.compText = '';
        MandateServices.sendEntry(true, false);
      });
      el.addEventListener('input', function(e) {
        if (e.isComposing && typeof e.data == 'string') entry.compText = e.data;
        MandateServices.sendEntry(false, false);
      });
      el.addEventListener('blur', function() {
        // Losing the focus commits what the input method was composing.
        if (entry.open) MandateServices.sendEntry(true, false);
      });
      var keys = function(e) {
        if (e.key == 'Escape') return;  // the back key, as everywhere
        e.stopPropagation();  // typing belongs to the input, not to the game's key handling
        if (e.type == 'keydown' && e.key == 'Enter' && !entry.composing && !e.isComposing && e.keyCode != 229) {
          e.preventDefault();
          MandateServices.sendEntry(true, true);
        }
      };
      el.addEventListener('keydown', keys);
      el.addEventListener('keyup', keys);
      el.addEventListener('keypress', keys);
      // Inside a form, the on-screen keyboard's Enter ("done") submits even where it sends no Enter key.
      var form = document.createElement('form');
      form.setAttribute('action', '#');
      form.style.cssText = 'margin:0;padding:0';
      form.addEventListener('submit', function(e) {
        e.preventDefault();
        MandateServices.sendEntry(true, true);
      });
      form.appendChild(el);
      document.body.appendChild(form);
      entry.el = el;
      return el;
    },

    openEntry: function(text, max) {
      var entry = MandateServices.entry;
      var el = MandateServices.makeEntry();
      entry.open = true;
      entry.max = max;
      entry.composing = false;
      entry.compText = '';
      entry.rect = '';
      el.value = text;
      el.style.display = 'block';
      try { el.focus({preventScroll: true}); } catch (e) { el.focus(); }
      try { el.setSelectionRange(el.value.length, el.value.length); } catch (e) {}
      // A phone's browser may refuse a focus given outside a gesture: the next touch's end gives it.
      entry.needsFocus = document.activeElement !== el;
    },

    // x, y, w, h in pixels of the 720 x 1280 canvas, letterboxed into the canvas element.
    placeEntry: function(x, y, w, h) {
      var entry = MandateServices.entry;
      var canvas = MandateServices.canvas();
      if (!entry.el || !canvas) return;
      var r = canvas.getBoundingClientRect();
      var s = Math.min(r.width / 720, r.height / 1280);
      if (!(s > 0)) return;
      var left = r.left + (r.width - 720 * s) / 2 + x * s, top = r.top + (r.height - 1280 * s) / 2 + y * s;
      var rect = [left, top, w * s, h * s].map(function(v) { return Math.round(v) + 'px'; });
      var key = rect.join(' ');
      if (key == entry.rect) return;
      entry.rect = key;
      var st = entry.el.style;
      st.left = rect[0];
      st.top = rect[1];
      st.width = rect[2];
      st.height = rect[3];
    },

    closeEntry: function() {
      var entry = MandateServices.entry;
      entry.open = false;
      entry.needsFocus = false;
      entry.composing = false;
      entry.compText = '';
      if (!entry.el) return;
      if (document.activeElement === entry.el) entry.el.blur();
      entry.el.style.display = 'none';
      entry.el.value = '';
    }
  },

  mandate_web_services_started__deps: ['$MandateServices'],
  mandate_web_services_started: function() { MandateServices.started(); },

  mandate_web_save_committed__deps: ['$MandateServices'],
  mandate_web_save_committed: function() { MandateServices.committed(); },

  mandate_web_entry_open__deps: ['$MandateServices'],
  mandate_web_entry_open: function(text, max) { MandateServices.openEntry(UTF8ToString(text), max); },

  mandate_web_entry_place__deps: ['$MandateServices'],
  mandate_web_entry_place: function(x, y, w, h) { MandateServices.placeEntry(x, y, w, h); },

  mandate_web_entry_close__deps: ['$MandateServices'],
  mandate_web_entry_close: function() { MandateServices.closeEntry(); }
});
