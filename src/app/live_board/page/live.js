// The players' view of the live board: the program pushes the whole board over a
// WebSocket; the page only shows it, and says when the link is lost while it retries.
(function () {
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
  }

  function connect() {
    var scheme = location.protocol === "https:" ? "wss://" : "ws://";
    socket = new WebSocket(scheme + location.host + "/ws");
    socket.onopen = function () { everConnected = true; retryDelay = 1000; setStatus(true); };
    socket.onmessage = function (event) {
      try { show(JSON.parse(event.data)); } catch (e) { /* a damaged message changes nothing */ }
    };
    socket.onclose = function () {
      setStatus(false);
      setTimeout(connect, retryDelay);
      retryDelay = Math.min(retryDelay * 2, 8000);
    };
    socket.onerror = function () { socket.close(); };
  }
  setStatus(false);
  connect();
})();
