// The engine's picture codec in a WebAssembly build, put ahead of the generated script.
//
// In a browser the page names its pictures in Module.skarrowPictures. They are fetched at once,
// beside the page, while the wasm compiles, most in one file (Module.skarrowPack); before the
// program starts each one is written into the program's file system (so that the loader finds,
// reads and checks it as natively) and decoded by the browser to straight (not premultiplied)
// RGBA with no colour conversion, which for 8-bit pictures is what libpng gives. Loading then
// finds the pixels ready.
//
// Under Node (the replay tool) the pictures come from the real file system and are decoded and
// written here over Node's zlib: 8-bit pictures, not interlaced, which is what the game ships.
// The same file, required by a plain Node script, gives readPng and writePng to the tests.
(function () {
  'use strict';

  var kSignature = [137, 80, 78, 71, 13, 10, 26, 10];
  var kChannels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4};  // by colour type
  var kSrgbGamma = 45455;  // gAMA of sRGB, in 1/100000
  var kGammaSlack = 500;   // libpng takes a gamma this close to sRGB's as sRGB

  var crcTable = null;
  function crc32(bytes) {
    if (crcTable === null) {
      crcTable = new Int32Array(256);
      for (var n = 0; n < 256; ++n) {
        var c = n;
        for (var k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c;
      }
    }
    var crc = -1;
    for (var i = 0; i < bytes.length; ++i) crc = crcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >>> 8);
    return (crc ^ -1) >>> 0;
  }

  function be32(bytes, at) {
    return ((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]) >>> 0;
  }

  function fail(reason) {
    throw new Error(reason);
  }

  function sizeFits(w, h, maxSide) {
    if (w === 0 || h === 0 || w > maxSide || h > maxSide) {
      fail('image of ' + w + ' x ' + h + ' pixels exceeds ' + maxSide + ' x ' + maxSide);
    }
  }

  function paeth(a, b, c) {
    var pa = Math.abs(b - c);
    var pb = Math.abs(a - c);
    var pc = Math.abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  }

  // PNG bytes to {w, h, data: RGBA}; throws with the reason.
  function readPng(bytes, maxSide) {
    var zlib = require('zlib');
    for (var s = 0; s < kSignature.length; ++s) {
      if (bytes[s] !== kSignature[s]) fail('not a PNG image');
    }
    var at = kSignature.length;
    var header = null;
    var palette = null;
    var transparency = null;
    var data = [];
    var ended = false;
    while (at + 8 <= bytes.length && !ended) {
      var length = be32(bytes, at);
      var type = String.fromCharCode(bytes[at + 4], bytes[at + 5], bytes[at + 6], bytes[at + 7]);
      if (at + 12 + length > bytes.length) fail('a chunk runs past the end of the file');
      var body = bytes.subarray(at + 8, at + 8 + length);
      var critical = (bytes[at + 4] & 0x20) === 0;
      if (critical && crc32(bytes.subarray(at + 4, at + 8 + length)) !== be32(bytes, at + 8 + length)) {
        fail(type + ': CRC error');
      }
      if (type === 'IHDR') {
        if (length !== 13) fail('IHDR: invalid length');
        header = {w: be32(body, 0), h: be32(body, 4), depth: body[8], colour: body[9],
                  interlace: body[12]};
      } else if (header === null) {
        fail('missing IHDR');
      } else if (type === 'PLTE') {
        palette = body;
      } else if (type === 'tRNS') {
        transparency = body;
      } else if (type === 'gAMA' && length === 4) {
        if (Math.abs(be32(body, 0) - kSrgbGamma) > kGammaSlack) {
          fail('a gamma other than sRGB\'s is not read by this build');
        }
      } else if (type === 'IDAT') {
        data.push(body);
      } else if (type === 'IEND') {
        ended = true;
      }
      at += 12 + length;
    }
    if (header === null) fail('missing IHDR');
    sizeFits(header.w, header.h, maxSide);
    var channels = kChannels[header.colour];
    if (channels === undefined) fail('invalid colour type ' + header.colour);
    // A palette of few colours packs its indices in 1, 2 or 4 bits (the picture generator's
    // files do); every other picture is 8 bits a channel.
    var packed = header.colour === 3 && (header.depth === 1 || header.depth === 2 || header.depth === 4);
    if (header.depth !== 8 && !packed) fail('bit depth ' + header.depth + ' is not read by this build');
    if (header.interlace !== 0) fail('interlaced pictures are not read by this build');
    if (header.colour === 3 && palette === null) fail('missing PLTE');
    if (data.length === 0) fail('missing IDAT');

    var w = header.w;
    var h = header.h;
    var stride = packed ? Math.ceil(w * header.depth / 8) : w * channels;
    var raw;
    try {
      raw = zlib.inflateSync(Buffer.concat(data));
    } catch (e) {
      fail('IDAT: ' + e.message);
    }
    if (raw.length < h * (stride + 1)) fail('not enough image data');

    var rows = new Uint8Array(h * stride);
    for (var y = 0; y < h; ++y) {
      var filter = raw[y * (stride + 1)];
      var src = y * (stride + 1) + 1;
      var dst = y * stride;
      for (var x = 0; x < stride; ++x) {
        var a = x >= channels ? rows[dst + x - channels] : 0;
        var b = y > 0 ? rows[dst + x - stride] : 0;
        var c = x >= channels && y > 0 ? rows[dst + x - stride - channels] : 0;
        var v = raw[src + x];
        switch (filter) {
          case 0: break;
          case 1: v += a; break;
          case 2: v += b; break;
          case 3: v += (a + b) >> 1; break;
          case 4: v += paeth(a, b, c); break;
          default: fail('bad adaptive filter value');
        }
        rows[dst + x] = v & 0xff;
      }
    }

    if (packed) {
      var indices = new Uint8Array(w * h);
      var perByte = 8 / header.depth;
      var mask = (1 << header.depth) - 1;
      for (var py = 0; py < h; ++py) {
        for (var px = 0; px < w; ++px) {
          var byte = rows[py * stride + Math.floor(px / perByte)];
          indices[py * w + px] = (byte >> ((perByte - 1 - px % perByte) * header.depth)) & mask;
        }
      }
      rows = indices;
    }
    var rgba = new Uint8Array(w * h * 4);
    var key = transparency !== null && header.colour !== 3 ? transparency : null;
    for (var i = 0; i < w * h; ++i) {
      var p = i * channels;
      var r, g, bl, al = 255;
      if (header.colour === 3) {
        var index = rows[p];
        if (index * 3 + 2 >= palette.length) fail('palette index out of range');
        r = palette[index * 3];
        g = palette[index * 3 + 1];
        bl = palette[index * 3 + 2];
        if (transparency !== null && index < transparency.length) al = transparency[index];
      } else if (channels <= 2) {
        r = g = bl = rows[p];
        if (channels === 2) al = rows[p + 1];
        else if (key !== null && key.length >= 2 && rows[p] === key[1]) al = 0;
      } else {
        r = rows[p];
        g = rows[p + 1];
        bl = rows[p + 2];
        if (channels === 4) al = rows[p + 3];
        else if (key !== null && key.length >= 6 && r === key[1] && g === key[3] && bl === key[5]) al = 0;
      }
      rgba[i * 4] = r;
      rgba[i * 4 + 1] = g;
      rgba[i * 4 + 2] = bl;
      rgba[i * 4 + 3] = al;
    }
    return {w: w, h: h, data: rgba};
  }

  function chunk(type, body) {
    var out = new Uint8Array(12 + body.length);
    var view = new DataView(out.buffer);
    view.setUint32(0, body.length);
    for (var i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(body, 8);
    view.setUint32(8 + body.length, crc32(out.subarray(4, 8 + body.length)));
    return out;
  }

  // RGBA rows to an 8-bit RGBA PNG marked sRGB, as the native writer marks its files.
  function writePng(rgba, w, h) {
    var zlib = require('zlib');
    var stride = w * 4;
    var raw = new Uint8Array(h * (stride + 1));
    for (var y = 0; y < h; ++y) raw.set(rgba.subarray(y * stride, (y + 1) * stride), y * (stride + 1) + 1);
    var header = new Uint8Array(13);
    var view = new DataView(header.buffer);
    view.setUint32(0, w);
    view.setUint32(4, h);
    header[8] = 8;  // bits a channel
    header[9] = 6;  // RGBA
    var parts = [Uint8Array.from(kSignature), chunk('IHDR', header), chunk('sRGB', Uint8Array.of(0)),
                 chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', new Uint8Array(0))];
    return Buffer.concat(parts);
  }

  if (typeof Module === 'undefined') {
    if (typeof module === 'object') module.exports = {readPng: readPng, writePng: writePng};
    return;
  }

  var inNode = typeof process === 'object' && typeof process.versions === 'object' &&
               typeof process.versions.node === 'string';
  var decoded = {};  // file system path -> {w, h, data} or {reason}

  function browserPicture(path, maxSide) {
    var picture = decoded[PATH_FS.resolve(path)];
    if (picture === undefined) fail('the page did not prepare this picture');
    if (picture.reason !== undefined) fail(picture.reason);
    sizeFits(picture.w, picture.h, maxSide);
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
        var picture = inNode ? readPng(bytes, maxSide) : browserPicture(path, maxSide);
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
      codec.bytes = writePng(rgba, w, h);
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
      if (buffer === null) return null;
      var bytes = new Uint8Array(buffer);
      return decodeInBrowser(bytes).then(function (picture) {
        return {name: name, bytes: bytes, picture: picture};
      });
    });
  });

  Module.preRun = [].concat(Module.preRun || [], [function () {
    addRunDependency('skarrow-pictures');
    Promise.all(fetched).then(function (files) {
      files.forEach(function (file) {
        if (file === null) return;
        var path = PATH_FS.resolve(file.name);
        FS.mkdirTree(PATH.dirname(path));
        FS.writeFile(path, file.bytes);
        decoded[path] = file.picture;
      });
      removeRunDependency('skarrow-pictures');
    });
  }]);
})();
