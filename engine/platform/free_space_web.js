// The browser's side of free_space_web.cpp: the room its storage estimate leaves (quota less
// usage). The estimate is asynchronous: each call answers with the last one and asks for a
// fresh one; the page takes the first before the book starts (page.js).
mergeInto(LibraryManager.library, {
  tavro_storage_free: function () {
    if (navigator.storage && navigator.storage.estimate) {
      navigator.storage
        .estimate()
        .then(function (e) {
          Module.tavroStorageFree = Math.max(0, (e.quota || 0) - (e.usage || 0));
        })
        .catch(function () {});
    }
    return Module.tavroStorageFree || 0;
  },
});
