// The cells the module shows over the surface (buttons on the board, at
// their place in surface pixels, in percent of the canvas's side).
//   const cells = makeCells(board, canvas, results)
//   cells.host  the module's calls: createCell(id, index), removeCell(id),
//               placeCell(id, left, top, width, height), setCellText(id, text),
//               setCellFont(id, pixelHeight, glyph), setCellColor(id, rgb),
//               showCell(id)
// results() is the module's list of a kanji cell's results by its text
// colour, [{ color, name }], with which a screen reader names a kanji cell.

function makeCells(board, canvas, results) {
  const cells = new Map(); // id -> button

  function label(cell) {
    if (!cell.classList.contains('glyph')) {
      cell.removeAttribute('aria-label');
      return;
    }
    const all = results();
    const result = all.find((r) => r.color === Number(cell.dataset.color)) || all[0];
    cell.setAttribute('aria-label', `${cell.textContent} ${result.name}`);
  }

  const percent = (pixels) => `${(pixels * 100) / canvas.width}%`;

  const host = {
    createCell(id, index) {
      const cell = document.createElement('button');
      cell.type = 'button';
      cell.className = 'cell';
      cell.hidden = true;
      cell.dataset.index = String(index);
      cell.dataset.color = '0';
      cells.set(id, cell);
      board.append(cell);
    },
    removeCell(id) {
      const cell = cells.get(id);
      if (!cell) return;
      cells.delete(id);
      cell.remove();
    },
    placeCell(id, left, top, width, height) {
      const style = cells.get(id).style;
      style.left = percent(left);
      style.top = percent(top);
      style.width = percent(width);
      style.height = percent(height);
    },
    setCellText(id, text) {
      const cell = cells.get(id);
      cell.textContent = text;
      label(cell);
    },
    setCellFont(id, pixelHeight, glyph) {
      const cell = cells.get(id);
      cell.style.fontSize = `calc(${pixelHeight} * var(--unit))`;
      cell.classList.toggle('glyph', glyph);
      label(cell);
    },
    setCellColor(id, rgb) {
      const cell = cells.get(id);
      cell.style.color = colorText(rgb);
      cell.dataset.color = String(rgb);
      label(cell);
    },
    showCell(id) {
      cells.get(id).hidden = false;
    },
  };

  return { host };
}
