// The menu bar (#menubar), built from the module's menu tables: per menu a
// title and its popup, per item a button, both numbered as the tables
// number them; opened by a click, a press or the keys as a desktop menu is.
//   const menus = makeMenus(menubar, board, { core, busy, command, error })
//   menus.build(model)  the menus and items of the module's model, with
//                       their labels and check marks at start
//   menus.host          the module's calls: enableMenu(menu, enabled),
//                       enableItem(item, enabled), isChecked(item),
//                       setChecked(item, checked)
//   menus.close(focusTitle)  closes the open menu, if any
// core() is the module once started (else null), busy() whether a command's
// files are being fetched (items then do nothing), command(item) runs an
// item's command (a promise), error(e) shows what went wrong.

function makeMenus(menubar, board, { core, busy, command, error }) {
  const titles = [];
  const popups = [];
  const items = [];
  const ITEM_ROLES = { command: 'menuitem', option: 'menuitemcheckbox', choice: 'menuitemradio' };

  let openMenu = -1;

  const menuItemsOf = (menu) => [...popups[menu].querySelectorAll('.menu-item')];

  function show(menu, focusItem) {
    if (openMenu !== menu) close(false);
    if (isDisabled(titles[menu])) return;
    openMenu = menu;
    if (core()) core()._breakDoublePress();
    popups[menu].hidden = false;
    keepOnScreen(popups[menu]);
    titles[menu].setAttribute('aria-expanded', 'true');
    if (focusItem === 'first') menuItemsOf(menu)[0].focus();
    else if (focusItem === 'last') { const list = menuItemsOf(menu); list[list.length - 1].focus(); }
  }

  // A popup under a title near the screen's right edge (a phone) moves left
  // as far as it must to be seen whole.
  function keepOnScreen(popup) {
    popup.style.left = '';
    const overflow = popup.getBoundingClientRect().right - document.documentElement.clientWidth;
    if (overflow > 0) popup.style.left = `${-overflow}px`;
  }

  function close(focusTitle) {
    if (openMenu < 0) return;
    const menu = openMenu;
    openMenu = -1;
    popups[menu].hidden = true;
    titles[menu].setAttribute('aria-expanded', 'false');
    if (focusTitle) titles[menu].focus();
  }

  function focusTitle(menu) {
    titles.forEach((title, i) => { title.tabIndex = i === menu ? 0 : -1; });
    titles[menu].focus();
  }

  // The menu beside `menu`, `step` (1 or -1) along the bar, round the ends.
  const besideMenu = (menu, step) => (menu + step + titles.length) % titles.length;
  const ARROW_STEPS = { ArrowRight: 1, ArrowLeft: -1 };

  const host = {
    enableMenu(menu, enabled) {
      setDisabled(titles[menu], !enabled);
      if (!enabled && openMenu === menu) close(false);
    },
    enableItem(item, enabled) { setDisabled(items[item], !enabled); },
    isChecked(item) { return items[item].getAttribute('aria-checked') === 'true'; },
    setChecked(item, checked) { items[item].setAttribute('aria-checked', checked ? 'true' : 'false'); },
  };

  // An item that needs its files is disabled until the start-up has looked
  // for them.
  function build(model) {
    model.menus.forEach((info, menu) => {
      const popupId = `${info.name}-items`;
      const title = element('button', {
        type: 'button', id: info.name, class: 'menu-title', role: 'menuitem',
        'aria-haspopup': 'true', 'aria-expanded': 'false', 'aria-controls': popupId,
      }, info.label);
      const popup = element('div', { id: popupId, class: 'menu-popup', role: 'menu', 'aria-labelledby': info.name });
      popup.hidden = true;
      const box = element('div', { class: 'menu' });
      box.append(title, popup);
      menubar.append(box);
      titles.push(title);
      popups.push(popup);
      wireTitle(title, menu);
    });
    model.items.forEach((info, index) => {
      const item = element('button', {
        type: 'button', id: info.name, class: 'menu-item', role: ITEM_ROLES[info.kind], 'data-item': String(index),
      }, info.label);
      if (info.kind !== 'command') item.setAttribute('aria-checked', info.checked ? 'true' : 'false');
      if (info.enabled !== 'always') setDisabled(item, true);
      popups[info.menu].append(item);
      items.push(item);
      wireItem(item, index, info.menu);
    });
  }

  function wireTitle(title, menu) {
    title.tabIndex = menu === 0 ? 0 : -1;
    title.addEventListener('click', () => {
      if (openMenu === menu) close(false);
      else show(menu, null);
    });
    // With one menu open, the pointer over another title opens that one.
    title.addEventListener('pointerenter', (event) => {
      if (event.pointerType === 'mouse' && openMenu >= 0 && openMenu !== menu) show(menu, null);
    });
    title.addEventListener('keydown', (event) => {
      switch (event.key) {
        case 'ArrowRight': case 'ArrowLeft': {
          const other = besideMenu(menu, ARROW_STEPS[event.key]);
          if (openMenu >= 0) show(other, 'first');
          if (openMenu !== other) focusTitle(other);
          break;
        }
        case 'ArrowDown': case 'Enter': case ' ':
          show(menu, 'first');
          break;
        case 'ArrowUp':
          show(menu, 'last');
          break;
        case 'Escape':
          close(true);
          break;
        default:
          return;
      }
      event.preventDefault();
    });
  }

  function wireItem(item, index, menu) {
    item.tabIndex = -1;
    item.addEventListener('click', () => {
      if (isDisabled(item) || busy()) return;
      close(true);
      if (!core()) return;
      command(index).catch((e) => error(e));
    });
    item.addEventListener('keydown', (event) => {
      const list = menuItemsOf(menu);
      const at = list.indexOf(item);
      switch (event.key) {
        case 'ArrowDown': list[(at + 1) % list.length].focus(); break;
        case 'ArrowUp': list[(at + list.length - 1) % list.length].focus(); break;
        case 'Home': list[0].focus(); break;
        case 'End': list[list.length - 1].focus(); break;
        case 'Escape': close(true); break;
        case 'ArrowRight': case 'ArrowLeft': {
          const other = besideMenu(menu, ARROW_STEPS[event.key]);
          focusTitle(other);
          show(other, 'first');
          break;
        }
        case 'Tab': close(false); return;
        default: return;
      }
      event.preventDefault();
    });
  }

  // A press outside the open menu closes it and does nothing else, as a
  // click beside a desktop menu does: a tap that dismisses the menu is no
  // stroke.
  document.addEventListener('pointerdown', (event) => {
    if (openMenu < 0 || menubar.contains(event.target)) return;
    close(false);
    if (board.contains(event.target)) {
      event.preventDefault();
      event.stopPropagation();
    }
  }, true);

  document.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && openMenu >= 0) close(true);
  });

  return { build, host, close };
}
