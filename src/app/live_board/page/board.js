// The players' view of the live board: the program pushes the whole board over a
// WebSocket; the page only shows it, and says when the link is lost while it retries.
// Each board is handed on to whoever listens (the player's own cards), and a page that
// follows cards says so by the WebSocket it opens, so that the organiser can count them.
var NumoraLive = (function () {
  "use strict";
  var grid = document.getElementById("grid");
  var cells = [];
  for (var n = 1; n <= 90; n++) {
    var cell = document.createElement("div");
    cell.className = "cell";
    cell.textContent = String(n);
    cell.id = "n" + n;
    grid.appendChild(cell);
    cells.push(cell);
  }
  var status = document.getElementById("status");
  var retryDelay = 1000;
  var socket = null;
  var everConnected = false;
  var following = false;
  var listeners = [];

  function text(id, value) { document.getElementById(id).textContent = value; }

  function setStatus(live) {
    status.className = "status " + (live ? "live" : "lost");
    status.textContent = live ? "En direct"
      : (everConnected ? "Connexion perdue : reconnexion en cours…" : "Connexion au tableau…");
  }

  function show(board) {
    document.documentElement.style.setProperty("--drawn", board.color || "#4caf50");
    text("title", board.title || "Loto en direct");
    text("type", board.type || "");
    var prizes = document.getElementById("prizes");
    prizes.textContent = "";
    (board.prizes || []).forEach(function (p) {
      var li = document.createElement("li");
      li.textContent = p;
      prizes.appendChild(li);
    });
    var numbers = board.numbers || [];
    var drawn = {};
    numbers.forEach(function (x) { drawn[x] = true; });
    var latest = numbers.length ? numbers[numbers.length - 1] : 0;
    cells.forEach(function (c, i) {
      var k = i + 1;
      c.className = "cell" + (drawn[k] ? " drawn" : "") + (k === latest ? " latest" : "");
    });
    for (var i = 0; i < 3; i++) {
      var v = numbers[numbers.length - 1 - i];
      text("last" + i, v ? String(v) : "");
    }
    text("count", numbers.length === 0 ? "Aucun numéro tiré"
      : numbers.length === 1 ? "1 numéro tiré" : numbers.length + " numéros tirés");
    var winners = board.winners || [];
    var w = document.getElementById("winners");
    w.hidden = winners.length === 0;
    w.querySelector("h2").textContent = winners.length > 1 ? "Cartons gagnants" : "Carton gagnant";
    text("winnerNumbers", winners.map(function (x) { return "N° " + x; }).join("   "));
    var inter = document.getElementById("intermission");
    inter.hidden = !board.intermission;
    text("intermissionTitle", board.intermission ? board.intermission.title : "");
    text("intermissionMessage", board.intermission ? board.intermission.message : "");
    document.body.setAttribute("data-count", String(numbers.length));
    listeners.forEach(function (listener) { listener(board); });
  }

  function connect() {
    var scheme = location.protocol === "https:" ? "wss://" : "ws://";
    var own = new WebSocket(scheme + location.host + (following ? "/ws/cartons" : "/ws"));
    socket = own;
    own.onopen = function () { everConnected = true; retryDelay = 1000; setStatus(true); };
    own.onmessage = function (event) {
      var board;
      try { board = JSON.parse(event.data); } catch (e) { return; /* a damaged message changes nothing */ }
      show(board);
    };
    own.onclose = function () {
      // A socket closed to open the other one: that one is on its way already.
      if (own !== socket) return;
      setStatus(false);
      setTimeout(connect, retryDelay);
      retryDelay = Math.min(retryDelay * 2, 8000);
    };
    own.onerror = function () { own.close(); };
  }

  // Once every script has had its say, so that a page that follows cards at load opens
  // the one WebSocket that says so.
  setStatus(false);
  document.addEventListener("DOMContentLoaded", connect);

  return {
    // fn(board) after each board shown.
    onBoard: function (fn) { listeners.push(fn); },
    // Whether the page follows cards: the board comes again over the WebSocket that says so.
    follow: function (on) {
      if (on === following) return;
      following = on;
      if (!socket) return;
      var old = socket;
      connect();
      old.close();
    }
  };
})();
