// The player's own paper cards on the phone: added by a photo of a card's QR code (read
// here, in the browser: its numbers never go to the program) or by the card's number (the
// program answers for a sold card only), kept in the phone's own storage for the evening,
// and marked from each board the program sends. The page says how near each card is to
// the draw's win, and when a card has it tells the player to call out: the organiser's
// checker decides, never this page.
(function () {
  "use strict";

  var MOST_CARDS = 24;
  var STORE_KEY = "numora.cartons";
  var TEXT_KEY = "numora.taille";
  // A loto evening: cards kept longer belong to another one.
  var EVENING_MS = 12 * 60 * 60 * 1000;
  // A photo is read at this size first, then larger when it holds no code at that size.
  var PHOTO_SIDES = [1280, 2560];
  var TEXT_SIZES = ["Texte : normal", "Texte : grand", "Texte : très grand"];

  var cards = [];
  var lastBoard = null;
  var stored = true;
  var shownStates = {};

  function byId(id) { return document.getElementById(id); }
  function element(tag, className, text) {
    var node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  // ---- Storage: the phone's own, for the evening ----

  function load() {
    try {
      var saved = JSON.parse(localStorage.getItem(STORE_KEY) || "null");
      if (!saved || !Array.isArray(saved.cards) || !(Date.now() - saved.savedAt < EVENING_MS)) return [];
      // What the storage holds is read as any outside text: a card that is no card is left out.
      return saved.cards.filter(function (card) {
        return card && NumoraCards.cardNumberOf(card.number) === card.number && NumoraCards.gridProblem(card.grid) === "";
      }).slice(0, MOST_CARDS);
    } catch (e) {
      return [];
    }
  }

  function save() {
    try {
      localStorage.setItem(STORE_KEY, JSON.stringify({ savedAt: Date.now(), cards: cards }));
      stored = true;
    } catch (e) {
      stored = false;
    }
  }

  // ---- Adding a card ----

  var sayTimer = 0;
  // What the last step came to; a card added is said for a few seconds, a refusal until
  // the next step.
  function say(text, kind) {
    var message = byId("addMessage");
    message.hidden = !text;
    message.textContent = text || "";
    message.className = "add-message " + (kind || "error");
    clearTimeout(sayTimer);
    if (kind === "done") sayTimer = setTimeout(function () { say(""); }, 6000);
  }

  // Said when the card is followed already.
  function alreadyFollowed(number) {
    for (var i = 0; i < cards.length; i++) {
      if (cards[i].number === number) {
        say("Le carton " + number + " est déjà suivi.", "info");
        return true;
      }
    }
    return false;
  }

  function add(number, grid) {
    var problem = NumoraCards.gridProblem(grid);
    if (problem) {
      say("Ce carton n'est pas valable : " + problem + ". Il n'a pas été ajouté.");
      return;
    }
    if (alreadyFollowed(number)) return;
    if (cards.length >= MOST_CARDS) {
      say(MOST_CARDS + " cartons au plus sur ce téléphone : retirez-en un pour en ajouter un autre.");
      return;
    }
    cards.push({ number: number, grid: grid });
    save();
    // The panel gives way to the cards; the message stays above them.
    openPanel(false);
    say("Carton " + number + " ajouté." +
        (stored ? "" : " Ce téléphone ne le garde pas : il sera perdu si la page est rechargée."), "done");
    NumoraLive.follow(true);
    render();
  }

  // A sold card's numbers, from the program, by the card's number.
  function askFor(number) {
    if (alreadyFollowed(number)) return;
    say("Recherche du carton " + number + "…", "info");
    fetch("/cartons/" + number, { cache: "no-store", credentials: "omit" }).then(function (response) {
      if (response.status === 404) throw new Error("Carton inconnu ou non vendu");
      if (response.status === 429) throw new Error("Trop de demandes : attendez un instant, puis réessayez.");
      if (!response.ok) throw new Error("Le tableau ne répond pas : réessayez dans un instant.");
      return response.text();
    }, function () {
      throw new Error("Le tableau ne répond pas : vérifiez le wifi, puis réessayez.");
    }).then(function (text) {
      var card = NumoraCards.readPayload(text);
      if (!card || card.number !== number || !card.grid) throw new Error("Carton inconnu ou non vendu");
      add(card.number, card.grid);
    }).catch(function (error) {
      say(error.message);
    });
  }

  var readerLoading = null;
  // The QR reader is fetched only by a page that will read a photo.
  function qrReader() {
    if (window.NumoraQrReader) return Promise.resolve(window.NumoraQrReader);
    if (!readerLoading) {
      readerLoading = new Promise(function (resolve, reject) {
        var script = document.createElement("script");
        script.src = "qr-reader.min.js";
        script.onload = function () { if (window.NumoraQrReader) resolve(window.NumoraQrReader); else reject(); };
        script.onerror = function () { readerLoading = null; reject(); };
        document.head.appendChild(script);
      });
    }
    return readerLoading;
  }

  function pictureOf(file) {
    if (window.createImageBitmap) return createImageBitmap(file);
    return new Promise(function (resolve, reject) {
      var reader = new FileReader();
      reader.onload = function () {
        var image = new Image();
        image.onload = function () { resolve(image); };
        image.onerror = reject;
        image.src = reader.result;
      };
      reader.onerror = reject;
      reader.readAsDataURL(file);
    });
  }

  function pixels(picture, side) {
    var scale = Math.min(1, side / Math.max(picture.width, picture.height));
    var canvas = document.createElement("canvas");
    canvas.width = Math.max(1, Math.round(picture.width * scale));
    canvas.height = Math.max(1, Math.round(picture.height * scale));
    var context = canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
    return context.getImageData(0, 0, canvas.width, canvas.height);
  }

  // The text of the QR code in the picture, or null when none can be read.
  function decode(reader, picture) {
    var largest = Math.max(picture.width, picture.height);
    for (var i = 0; i < PHOTO_SIDES.length; i++) {
      if (i > 0 && largest <= PHOTO_SIDES[i - 1]) break;
      try {
        return reader.decodeQR(pixels(picture, PHOTO_SIDES[i]), { effort: Infinity, timeLimit: 2000 });
      } catch (e) { /* none at this size */ }
    }
    return null;
  }

  function readPhoto(file) {
    say("Lecture de la photo…", "info");
    qrReader().then(function (reader) {
      return pictureOf(file).then(function (picture) { return decode(reader, picture); }, function () {
        throw new Error("Cette photo ne peut pas être lue : reprenez-la.");
      });
    }, function () {
      throw new Error("Le lecteur de QR code n'a pas pu être chargé : vérifiez le wifi, puis réessayez.");
    }).then(function (text) {
      if (text === null) {
        throw new Error("Aucun QR code trouvé sur la photo : photographiez le QR code du carton de près, " +
                        "bien à plat et bien éclairé.");
      }
      var card = NumoraCards.readPayload(text);
      if (!card) throw new Error("Ce QR code n'est pas celui d'un carton du loto.");
      // A code too small for the whole grid carries the number alone.
      if (card.grid) add(card.number, card.grid);
      else askFor(card.number);
    }).catch(function (error) {
      say(error.message);
    });
  }

  function remove(number) {
    if (!window.confirm("Ne plus suivre le carton " + number + " ?")) return;
    cards = cards.filter(function (card) { return card.number !== number; });
    delete shownStates[number];
    save();
    if (cards.length === 0) NumoraLive.follow(false);
    render();
  }

  // ---- Showing the cards ----

  function plural(n, one, many) { return n + " " + (n > 1 ? many : one); }

  // The card's line: its win, its last number, or how many numbers it still needs.
  function standingLine(card, standing, board) {
    var line = element("div", "standing");
    if (standing.wins) {
      var type = board.type || "Gagné";
      line.appendChild(element("p", "win-type", type + " !"));
      line.appendChild(element("p", "win-call", "Criez « " + type + " » ! L'organisateur vérifie le carton."));
    } else if (standing.missing === 1) {
      line.appendChild(element("p", "one-to-go", "Plus qu'un numéro !"));
      line.appendChild(element("p", "last-ones", standing.lastOnes.join(" ou ")));
    } else if (standing.missing !== null) {
      line.appendChild(element("p", "to-go", "Encore " + plural(standing.missing, "numéro", "numéros")));
    } else {
      var marked = 0;
      card.grid.forEach(function (row) { row.forEach(function (n) { if (n && board.drawn[n]) marked++; }); });
      line.appendChild(element("p", "to-go", plural(marked, "numéro coché", "numéros cochés") + " sur 15"));
    }
    return line;
  }

  function cardView(card, standing, board) {
    var view = element("article", "card" + (standing.wins ? " wins" : standing.missing === 1 ? " near" : ""));
    view.setAttribute("data-number", card.number);
    var head = element("div", "card-head");
    head.appendChild(element("h3", "", "Carton n° " + card.number));
    var removeButton = element("button", "tool remove", "Retirer");
    removeButton.type = "button";
    removeButton.setAttribute("aria-label", "Retirer le carton " + card.number);
    removeButton.addEventListener("click", function () { remove(card.number); });
    head.appendChild(removeButton);
    view.appendChild(head);
    view.appendChild(standingLine(card, standing, board));
    var last = {};
    standing.lastOnes.forEach(function (n) { last[n] = true; });
    var grid = element("div", "card-grid");
    card.grid.forEach(function (row) {
      row.forEach(function (n) {
        var cell = element("span", "cell-n" + (!n ? " empty" : board.drawn[n] ? " mark" : last[n] ? " need" : ""),
                           n ? String(n) : "");
        if (n) cell.setAttribute("data-n", String(n));
        grid.appendChild(cell);
      });
    });
    view.appendChild(grid);
    return view;
  }

  // Once per card and per state reached: a phone that may buzz does, for the last number
  // and for the win, never again for the same board.
  function buzz(card, standing, quiet) {
    var state = standing.wins ? "wins" : standing.missing === 1 ? "near:" + standing.lastOnes.join(",") : "";
    var before = shownStates[card.number];
    shownStates[card.number] = state;
    if (quiet || !state || state === before || !navigator.vibrate) return;
    try { navigator.vibrate(standing.wins ? [300, 120, 300, 120, 300] : [200]); } catch (e) { /* not allowed */ }
  }

  function render(quiet) {
    byId("followHint").hidden = cards.length > 0;
    byId("follow").textContent = cards.length > 0 ? "Ajouter un carton" : "Suivre mes cartons";
    var list = byId("cardList");
    list.textContent = "";
    if (cards.length === 0) return;
    var board = lastBoard || { numbers: [], rows: 0, type: "" };
    var numbers = board.numbers || [];
    var view = { type: board.type, drawn: {} };
    numbers.forEach(function (n) { view.drawn[n] = true; });
    var shown = cards.map(function (card, order) {
      return { card: card, order: order, standing: NumoraCards.standing(card.grid, numbers, board.rows || 0) };
    });
    // Nearest to the draw's win first; the order they were added otherwise.
    shown.sort(function (a, b) {
      var ma = a.standing.missing === null ? Infinity : a.standing.missing;
      var mb = b.standing.missing === null ? Infinity : b.standing.missing;
      return ma - mb || a.order - b.order;
    });
    shown.forEach(function (entry) {
      buzz(entry.card, entry.standing, quiet);
      list.appendChild(cardView(entry.card, entry.standing, view));
    });
  }

  // ---- Text size ----

  function storedTextSize() {
    var size = 0;
    try { size = Number(localStorage.getItem(TEXT_KEY)) || 0; } catch (e) { /* the normal size */ }
    return size >= 0 && size < TEXT_SIZES.length ? Math.floor(size) : 0;
  }

  var textSize = storedTextSize();
  function showTextSize() {
    document.documentElement.className = textSize ? "text-" + textSize : "";
    byId("textSize").textContent = TEXT_SIZES[textSize];
  }

  // ---- Wiring ----

  function openPanel(open) {
    byId("addPanel").hidden = !open;
    byId("follow").setAttribute("aria-expanded", open ? "true" : "false");
    if (!open) return;
    say("");
    // Fetched while the player aims the camera.
    qrReader().catch(function () { /* said when a photo needs it */ });
  }

  byId("follow").addEventListener("click", function () { openPanel(byId("addPanel").hidden); });
  byId("closeAdd").addEventListener("click", function () { openPanel(false); });
  byId("photo").addEventListener("change", function (event) {
    var file = event.target.files && event.target.files[0];
    event.target.value = "";
    if (file) readPhoto(file);
  });
  byId("byNumber").addEventListener("submit", function (event) {
    event.preventDefault();
    var field = byId("cardNumber");
    var number = NumoraCards.cardNumberOf(field.value.trim());
    if (number === null) {
      say("Tapez le numéro du carton, en chiffres.");
      return;
    }
    field.value = "";
    askFor(number);
  });
  byId("textSize").addEventListener("click", function () {
    textSize = (textSize + 1) % TEXT_SIZES.length;
    try { localStorage.setItem(TEXT_KEY, String(textSize)); } catch (e) { /* for this visit only */ }
    showTextSize();
  });

  showTextSize();
  cards = load();
  if (cards.length > 0) NumoraLive.follow(true);
  render(true);
  var first = true;
  NumoraLive.onBoard(function (board) {
    lastBoard = board;
    // The board a reload finds: what it shows was buzzed before.
    render(first);
    first = false;
  });
})();
