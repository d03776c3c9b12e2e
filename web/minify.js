// The page's script as it is served: Debian's terser takes its comments and spaces away and
// shortens its local names (the global ones, which the game and the tests name, stay).
//
//   NODE_PATH=/usr/share/nodejs node web/minify.js IN.js OUT.js
'use strict';
const fs = require('fs');
const {minify} = require('terser');

const [input, output] = process.argv.slice(2);
minify(fs.readFileSync(input, 'utf8'), {compress: {passes: 2}, mangle: true, ecma: 2018})
    .then((result) => fs.writeFileSync(output, result.code))
    .catch((e) => {
      console.error(`${input}: ${e.message}`);
      process.exit(1);
    });
