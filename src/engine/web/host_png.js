// The engine's picture codec in a WebAssembly build, put ahead of the generated script.
//
// In a browser the page names its pictures in Module.skarrowPictures. They are fetched at once,
// beside the page, while the wasm compiles, most in one file (Module.skarrowPack); before the
// program starts each one is written into the program's file system (so that the loader finds,
// reads and checks it as natively) and decoded by the browser to straight (not premultiplied)
// RGBA with no colour conversion, which for 8-bit pictures is what libpng gives. Loading then
// finds the pixels ready. Pictures the game needs later (the other language's) come the same
// way when it asks.
//
// Under Node (the replay tool) the pictures come from the real file system and are decoded and
// written by png_codec.js, which only the tool's build carries.
(function () {
  'use strict';

  var inNode = typeof process === 'object' && typeof process.versions === 'object' &&
               typeof process.versions.node === 'string';
  var decoded = {};  // file system path -> {w, h, data} or {reason}

  function fail(reason) {
    throw new Error(reason);
  }

  // Its size is checked by the loader, as the native one's.
  function browserPicture(path) {
    var picture = decoded[PATH_FS.resolve(path)];
    if (picture === undefined) fail('the page did not prepare this picture');
    if (picture.reason !== undefined) fail(picture.reason);
    return picture;
  }

  var codec = {
    reason: '',
    pixels: null,
    bytes: null,
    // What the page prepared for a file, {w, h, data} or {reason}; for tests.
    prepared: function (path) {
      return decoded[PATH_FS.resolve(path)];
    },
    decodeForEngine: function (path, bytes, maxSide, wPtr, hPtr) {
      try {
        var picture = inNode ? Module.skarrowPngCodec.readPng(bytes, maxSide) : browserPicture(path);
        codec.pixels = picture.data;
        HEAP32[wPtr >> 2] = picture.w;
        HEAP32[hPtr >> 2] = picture.h;
        return 1;
      } catch (e) {
        codec.reason = e.message;
        return 0;
      }
    },
    takePixels: function (dst) {
      HEAPU8.set(codec.pixels, dst);
      codec.pixels = null;
    },
    encodeForEngine: function (rgba, w, h) {
      if (!inNode) {
        codec.reason = 'this page writes no pictures';
        return -1;
      }
      codec.bytes = Module.skarrowPngCodec.writePng(rgba, w, h);
      return codec.bytes.length;
    },
    takeBytes: function (dst) {
      HEAPU8.set(codec.bytes, dst);
      codec.bytes = null;
    },
  };
  Module.skarrowPng = codec;

  if (inNode || !Array.isArray(Module.skarrowPictures)) return;

  function decodeInBrowser(bytes) {
    var options = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
    return createImageBitmap(new Blob([bytes], {type: 'image/png'}), options).then(function (bitmap) {
      var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      var context = canvas.getContext('2d', {willReadFrequently: true});
      context.drawImage(bitmap, 0, 0);
      var picture = {w: bitmap.width, h: bitmap.height,
                     data: context.getImageData(0, 0, bitmap.width, bitmap.height).data};
      bitmap.close();
      return picture;
    }, function (e) {
      return {reason: 'the browser cannot decode it (' + e.message + ')'};
    });
  }

  // The pack (Module.skarrowPack, built beside the pictures): a line of JSON, [[name, size],
  // ...], then each picture's bytes in that order. Its pictures by name, or null when the server
  // does not give it or it is no pack: the pictures are then fetched one by one.
  function unpack(buffer) {
    var bytes = new Uint8Array(buffer);
    var end = bytes.indexOf(10);
    if (end < 0) return null;
    var index;
    try {
      index = JSON.parse(new TextDecoder().decode(bytes.subarray(0, end)));
    } catch (e) {
      return null;
    }
    if (!Array.isArray(index)) return null;
    var files = {};
    var at = end + 1;
    for (var i = 0; i < index.length; ++i) {
      var size = index[i][1];
      if (typeof index[i][0] !== 'string' || !(size >= 0) || at + size > bytes.length) return null;
      files[index[i][0]] = bytes.slice(at, at + size);
      at += size;
    }
    return files;
  }
  var pack = Module.skarrowPack ? fetch(Module.skarrowPack.file).then(function (response) {
    return response.ok ? response.arrayBuffer().then(unpack) : null;
  }).catch(function () {
    return null;
  }) : Promise.resolve(null);

  // A file the server does not give is left out of the file system: the loader then says it is
  // missing, as it does natively. A picture the pack was to hold and does not is missing too.
  function fetchOne(name) {
    return fetch(name).then(function (response) {
      return response.ok ? response.arrayBuffer() : null;
    }, function () {
      return null;
    });
  }
  var packed = Module.skarrowPack ? Module.skarrowPack.names : [];
  var fetched = Module.skarrowPictures.map(function (name) {
    var inPack = packed.indexOf(name) >= 0;
    var bytes = (inPack ? pack : Promise.resolve(null)).then(function (files) {
      if (files === null) return fetchOne(name);
      return files[name] === undefined ? null : files[name];
    });
    return bytes.then(function (buffer) {
      return prepare(name, buffer);
    });
  });

  function prepare(name, buffer) {
    if (buffer === null) return null;
    var bytes = new Uint8Array(buffer);
    return decodeInBrowser(bytes).then(function (picture) {
      return {name: name, bytes: bytes, picture: picture};
    });
  }

  function keep(file) {
    if (file === null) return;
    var path = PATH_FS.resolve(file.name);
    FS.mkdirTree(PATH.dirname(path));
    FS.writeFile(path, file.bytes);
    decoded[path] = file.picture;
  }

  Module.preRun = [].concat(Module.preRun || [], [function () {
    addRunDependency('skarrow-pictures');
    Promise.all(fetched).then(function (files) {
      files.forEach(keep);
      removeRunDependency('skarrow-pictures');
    });
  }]);

  // A picture the game asks for as it goes (web_page_files.cpp), kept as those above: no frame
  // runs while Module.skarrowHeld is set (web_canvas.cpp), until each asked for is in or failed.
  var asked = 0;
  codec.fetchLater = function (name) {
    ++asked;
    var done = fetchOne(name).then(function (buffer) {
      return prepare(name, buffer);
    }).then(keep).catch(function () {}).then(function () {
      if (--asked === 0) Module.skarrowHeld = null;
    });
    Module.skarrowHeld = Module.skarrowHeld ? Promise.all([Module.skarrowHeld, done]) : done;
  };
})();
