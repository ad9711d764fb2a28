// Test support: the text of a small project data file, record by record as the front end writes it,
// with the values tests vary most often as fields.
#pragma once

#include <string>
#include <vector>

namespace torva::engine::testing {

struct TestLayer {
  std::string bottom;         // depth text of the layer bottom
  int soilType = 1;           // 1 sand, 2 clay, 3 silt
  std::string unitWeight = "120";
  std::string pointTail = "0.8 {W} 32 20";  // after depth and type: K, weight, phi, Nq ({W} = unit weight)
  std::string properties = "0 0 0.0 0 0.0 0.0 0 0 0 1 1 0";
};

struct TestProject {
  std::string units = "1";
  std::string printInterval = "1";
  std::string geometry = "0 0 12 0 29000000 60 0";  // perimeter, tip area, OD, ID, E, TL, PSL
  std::string increment = "1";
  std::string profileBottom = "62";
  std::vector<TestLayer> layers = {{"62"}};
  std::string extraTz = "0";     // the flag line, and when 1 the count and depth lines that follow
  std::string sections = "2 0\n0 0\n0 0";

  std::string text() const {
    std::string t = "Test pile\nDesigner\nJob 1\n";
    t += units + " " + printInterval + " " + std::to_string(2 * layers.size()) + " 0 \n";
    t += geometry + "\n0 0\n";
    t += "0 " + increment + " 1 0 4 1 0\n";
    t += "1 1 1 1 0 0 0 0 0 \n";
    t += profileBottom + " 0\n";
    std::string top = "0.0";
    for (const TestLayer& layer : layers) {
      std::string tail = layer.pointTail;
      if (const auto w = tail.find("{W}"); w != std::string::npos) tail.replace(w, 3, layer.unitWeight);
      for (const std::string& depth : {top, layer.bottom}) {
        t += depth + " " + std::to_string(layer.soilType) + " " + tail + " \n";
        t += layer.properties + " \n";
      }
      top = layer.bottom;
    }
    t += extraTz + "\n0 1\n0 0\n" + sections + "\n0 0\n";
    return t;
  }
};

}  // namespace torva::engine::testing
