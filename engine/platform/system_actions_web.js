// The browser's side of system_actions_web.cpp: a web address opens in a new tab, cut off
// from the page.
mergeInto(LibraryManager.library, {
  tavro_open_address: function (address) {
    window.open(UTF8ToString(address), '_blank', 'noopener,noreferrer');
  },
});
