// What the players' page knows of a card, with no screen: reading the text of its QR code,
// whether its grid is a card at all, and how near it is to winning on the board shown.
// The rules are the program's own: a grid is 3 rows of 9 cells (0 for an empty one),
// column c holds only numbers of its range (1-9, 10-19, ..., 70-79, 80-90), 15 numbers in
// all, none twice, no row without a number; a row is complete when every number of it is
// drawn; a draw's type takes 1, 2 or 3 complete rows, or makes no winner (0).
var NumoraCards = (function () {
  "use strict";

  var ROWS = 3;
  var COLUMNS = 9;
  var NUMBERS = 15;

  function columnLow(c) { return c === 0 ? 1 : 10 * c; }
  function columnHigh(c) { return c === COLUMNS - 1 ? 90 : 10 * c + 9; }

  function isWhole(value) {
    return typeof value === "number" && isFinite(value) && Math.floor(value) === value;
  }

  // Why the grid is no card, in French for the player, or "" when it is one.
  function gridProblem(grid) {
    if (!Array.isArray(grid) || grid.length !== ROWS) return "la grille doit avoir 3 lignes";
    var seen = {};
    var total = 0;
    for (var r = 0; r < ROWS; r++) {
      var row = grid[r];
      if (!Array.isArray(row) || row.length !== COLUMNS) return "chaque ligne de la grille doit avoir 9 cases";
      var inRow = 0;
      for (var c = 0; c < COLUMNS; c++) {
        var n = row[c];
        if (!isWhole(n)) return "la grille ne contient pas que des numéros";
        if (n === 0) continue;
        if (n < columnLow(c) || n > columnHigh(c)) return "le numéro " + n + " n'est pas dans sa colonne";
        if (seen[n]) return "le numéro " + n + " apparaît deux fois";
        seen[n] = true;
        inRow++;
      }
      if (inRow === 0) return "la ligne " + (r + 1) + " ne contient aucun numéro";
      total += inRow;
    }
    if (total !== NUMBERS) return "la grille ne contient pas exactement 15 numéros";
    return "";
  }

  // A card number as the program writes it: digits only, not 0.
  function cardNumberOf(text) {
    if (typeof text !== "string" || !/^[0-9]{1,15}$/.test(text) || Number(text) === 0) return null;
    return String(Number(text));
  }

  // The card a QR code's text names: { number, grid } when the code carries the grid,
  // { number, grid: null } when it carries the number alone (a grid too large for a code),
  // null when it is no card's code at all. The grid itself is not judged here.
  function readPayload(text) {
    var object;
    try { object = JSON.parse(String(text).trim()); } catch (e) { return null; }
    if (object === null || typeof object !== "object" || Array.isArray(object)) return null;
    var number = cardNumberOf(object.number);
    if (number === null) return null;
    var keys = Object.keys(object);
    if (keys.length === 1) return { number: number, grid: null };
    if (keys.length !== 2) return null;
    if ("count" in object) return isWhole(object.count) ? { number: number, grid: null } : null;
    if (!Array.isArray(object.numbers)) return null;
    return { number: number, grid: object.numbers };
  }

  // How a card stands on the board (numbers: the drawn ones) for a draw that takes
  // `rows` complete rows:
  //   complete: its complete rows;
  //   missing: the fewest numbers still to come for it to win (null when the draw makes
  //            no winner);
  //   wins: it has the rows the draw takes;
  //   lastOnes: when one number is missing, each number that would make it win.
  function standing(grid, numbers, rows) {
    var drawn = {};
    for (var i = 0; i < numbers.length; i++) drawn[numbers[i]] = true;
    var missingByRow = [];
    var lastByRow = [];
    var complete = 0;
    for (var r = 0; r < grid.length; r++) {
      var missing = 0;
      var last = 0;
      var any = false;
      for (var c = 0; c < grid[r].length; c++) {
        var n = grid[r][c];
        if (!n) continue;
        any = true;
        if (!drawn[n]) { missing++; last = n; }
      }
      if (!any) missing = Infinity;
      if (missing === 0) complete++;
      missingByRow.push(missing);
      lastByRow.push(missing === 1 ? last : 0);
    }
    if (!(rows >= 1 && rows <= ROWS)) return { complete: complete, missing: null, wins: false, lastOnes: [] };
    var sorted = missingByRow.slice().sort(function (a, b) { return a - b; });
    var still = 0;
    for (var k = 0; k < rows; k++) still += sorted[k];
    var lastOnes = [];
    if (still === 1) {
      for (var j = 0; j < lastByRow.length; j++) if (lastByRow[j]) lastOnes.push(lastByRow[j]);
      lastOnes.sort(function (a, b) { return a - b; });
    }
    return { complete: complete, missing: still, wins: still === 0, lastOnes: lastOnes };
  }

  return { gridProblem: gridProblem, readPayload: readPayload, cardNumberOf: cardNumberOf, standing: standing };
})();
