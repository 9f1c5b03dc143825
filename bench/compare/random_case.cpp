// Writes one random case for the shot check (bench/shot_check.sh) into a folder that holds the
// files of data/: DEFAULT.TPW with a random set, and PWCAL.DAT turned by a random rotation now
// and then. The same seed always gives the same case.
//   compare_random_case SEED FOLDER
//
// The sets are the standard set changed as a user may change it: every form, constants from 0
// and small whole numbers to the editor's limits, powers n/d with |n| <= 9 and 1 <= d <= 9,
// every trigonometric name, every combination, the three coordinate systems, 10 to 1000
// points, and ranges from the standard window to narrow, wide and off-centre ones.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "document/file_list.h"
#include "document/function_set.h"
#include "document/function_set_io.h"
#include "document/real48.h"
#include "graphics/view_mapping.h"
#include "graphics/view_mapping_internal.h"

namespace {

class Random {
 public:
  explicit Random(unsigned seed) : engine_(seed) {}
  int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  double Real(double low, double high) {
    return document::ToReal48(std::uniform_real_distribution<double>(low, high)(engine_));
  }
  double Constant() {
    switch (Int(0, 4)) {
      case 0:
        return 0;
      case 1:
        return Int(-9, 9);
      case 2:
      case 3:
        return Real(-3, 3);
      default:
        return Real(-9999, 9999);
    }
  }

 private:
  std::mt19937 engine_;
};

// The standard block of the form with some of its constants, powers and names changed, so
// that most curves still cross the window.
void ChangeBlock(Random& random, document::FormBlock& block) {
  static constexpr const char* Names[] = {"sin", "cos", "tan", "ctn", "sinh", "cosh", "tanh"};
  for (double& c : block.Coef) {
    if (random.Int(0, 2) == 0) c = random.Constant();
  }
  if (random.Int(0, 3) == 0) block.Coef[0] = random.Real(0.1, 19.9);  // a base (forms 4, 5)
  for (std::size_t j = 0; j < block.PowerNum.size(); ++j) {
    if (random.Int(0, 5) != 0) continue;
    block.PowerNum[j] = random.Int(-9, 9);
    block.PowerDen[j] = random.Int(1, 9);
  }
  if (random.Int(0, 2) == 0) block.TrigName1.Assign(Names[random.Int(0, 6)]);
  if (random.Int(0, 2) == 0) block.TrigName2.Assign(Names[random.Int(0, 6)]);
}

document::FunctionSet RandomSet(Random& random) {
  document::FunctionSet set;
  document::BuildStandardSet(set);
  for (std::size_t f = 0; f < set.Definitions.size(); ++f) {
    // X stays x two times in three.
    if (f == document::Index(document::Function::X) && random.Int(0, 2) != 0) continue;
    for (auto& block : set.Definitions[f].Forms) ChangeBlock(random, block);
    set.ChosenForm[f] = document::FormNumber(random.Int(1, 5));
  }
  set.Combination = document::CombinationNumber(random.Int(1, 8));
  document::PlotParameters& plot = set.Plot;
  static constexpr std::int16_t Counts[] = {10, 25, 50, 100, 333, 1000};
  plot.PointCount =
      random.Int(0, 1) ? Counts[random.Int(0, 5)] : static_cast<std::int16_t>(random.Int(10, 1000));
  switch (random.Int(0, 4)) {
    case 0:
      plot.Coordinates = document::CoordinateSystem::Polar;
      plot.XMin = 0;
      plot.XMax = random.Int(0, 1) ? document::ToReal48(2 * 3.1415926536) : random.Real(1, 30);
      break;
    case 1:
      plot.Coordinates = document::CoordinateSystem::Elliptical;
      plot.XMin = 0;
      plot.XMax = random.Real(1, 7);
      plot.FociDistance = random.Real(0.5, 5);
      break;
    default:
      break;
  }
  if (plot.Coordinates == document::CoordinateSystem::Rectangular && random.Int(0, 1)) {
    const double centre = random.Int(0, 1) ? 0 : random.Real(-50, 50);
    const double half = std::pow(10.0, random.Real(-2, 3));
    plot.XMin = document::ToReal48(centre - half);
    plot.XMax = document::ToReal48(centre + half);
  }
  if (random.Int(0, 1)) {
    const bool rectangular = plot.Coordinates == document::CoordinateSystem::Rectangular;
    const double centre = random.Int(0, 1) || !rectangular ? 0 : random.Real(-50, 50);
    const double half = std::pow(10.0, rectangular ? random.Real(-2, 3) : random.Real(-0.5, 1));
    plot.YMin = document::ToReal48(centre - half);
    plot.YMax = document::ToReal48(centre + half);
  }
  return set;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: compare_random_case SEED FOLDER\n");
    return 2;
  }
  Random random(static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)));
  const std::string folder = argv[2];
  const document::FunctionSetImage image = document::EncodeFunctionSet(RandomSet(random));
  if (!WriteFile(folder + "/DEFAULT.TPW", image.data(), image.size())) {
    std::fprintf(stderr, "compare_random_case: cannot write %s/DEFAULT.TPW\n", argv[2]);
    return 1;
  }
  // The shipped calibration, turned one time in three.
  const std::string calibration = folder + "/PWCAL.DAT";
  std::ifstream in(calibration, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  if (bytes.size() != graphics::ViewMappingBytes) {
    std::fprintf(stderr, "compare_random_case: %s is not a calibration\n", calibration.c_str());
    return 1;
  }
  graphics::ViewMapping view =
      graphics::DecodeViewMapping(std::span<const std::uint8_t, graphics::ViewMappingBytes>(
          reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (random.Int(0, 2) == 0) {
    static constexpr double Turns[] = {90, 45, -30, 180};
    view.Rotation = random.Int(0, 1) ? Turns[random.Int(0, 3)] : random.Real(-180, 180);
  }
  const auto encoded = graphics::EncodeViewMapping(view);
  if (!WriteFile(calibration, encoded.data(), encoded.size())) {
    std::fprintf(stderr, "compare_random_case: cannot write %s\n", calibration.c_str());
    return 1;
  }
  return 0;
}
