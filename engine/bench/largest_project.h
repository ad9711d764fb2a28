// The largest project the engine accepts, for the speed benchmarks of the engine, the runner and the
// desktop program: 40 layers (80 profile points), 500 elements, 10001 CPT points, 100 extra t-z
// depths, a stick-up and all nine methods.
#pragma once

#include <charconv>
#include <string>

namespace torva::bench {

inline std::string number(double v) {
  char buffer[64];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// S.I.: a 1.5 m open pipe, 50 m long with 3 m of stick-up, in 40 alternating sand and clay layers of
// 1.5 m down to 60 m, computed in 0.12 m elements. The project data file's text.
inline std::string largestProject() {
  std::string t = "Largest project\nBenchmark\nB-1\n2 1 80 0 \n0 0 1500 1440 210000000 50 3\n0 0\n";
  t += "0 0.12 1 0 4 1 0\n1 1 1 1 1 1 1 1 1 \n60 0\n";
  std::string top = "0.0";
  for (int i = 1; i <= 40; ++i) {
    const std::string bottom = number(1.5 * i);
    for (const std::string& depth : {top, bottom}) {
      if (i % 2) {
        t += depth + " 1 0.8 9 33 25 \n80 0 0.0 25 0.0 0.0 0 40 5000 1 1 0 \n";
      } else {
        t += depth + " 2 0.0 8 0.0 0.0 \n0 0 " + number(40 + 3 * i) + " 20 2 30 0 30 900 1 1 0 \n";
      }
    }
    top = bottom;
  }
  t += "1\n100\n";
  for (int i = 1; i <= 100; ++i) t += number(0.55 * i) + " \n";
  t += "0 1\n0 0\n2 0\n0 0\n0 0\n1 0\n";
  return t;
}

// Its CPT data file's text: 10001 points every 0.006 m.
inline std::string largestCpt() {
  std::string t = " 2 10001\r\n";
  for (int i = 0; i < 10001; ++i) t += "  " + number(0.006 * i) + "  " + number(2000 + 25 * (i % 400)) + "\r\n";
  return t;
}

}  // namespace torva::bench
