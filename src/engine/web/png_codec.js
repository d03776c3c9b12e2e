// The PNG codec of the WebAssembly build under Node (the replay tool), put ahead of its generated
// script beside host_png.js: 8-bit pictures, not interlaced, which is what the game ships,
// decoded and written over Node's zlib. The page's build leaves it out (the browser decodes its
// pictures). Required by a plain Node script, it gives readPng and writePng to the tests.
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

  var api = {readPng: readPng, writePng: writePng};
  if (typeof Module === 'undefined') {
    if (typeof module === 'object') module.exports = api;
    return;
  }
  Module.skarrowPngCodec = api;
})();
