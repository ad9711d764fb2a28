#include "graphics/plot_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <system_error>

namespace torva::frontend {

namespace {

// 10^p for a whole p, exact for the powers the axes use.
long double Pow10(int p) { return std::pow(10.0L, static_cast<long double>(p)); }

// floor(log10 r) for r > 0, corrected for a logarithm that lands just beside a whole number.
int DecimalExponent(long double r) {
  int p = static_cast<int>(std::floor(std::log10(r)));
  if (Pow10(p) > r) --p;
  if (Pow10(p + 1) <= r) ++p;
  return p;
}

// v rounded away from zero to a whole number; a quotient within a few parts in 10^12 of a whole number
// is that number.
long double RoundAwayFromZero(long double v) {
  const long double nearest = std::round(v);
  if (std::fabs(v - nearest) <= 1e-12L * std::max(1.0L, std::fabs(v))) return nearest;
  return v < 0 ? std::floor(v) : std::ceil(v);
}

// k * 10^p written so that the result is the decimal number it stands for (2.5, not 2.5000000000000004).
long double StepMultiple(long double k, int p) { return p >= 0 ? k * Pow10(p) : k / Pow10(-p); }

// Shifts [lo, hi] back inside the full range without changing its span.
TAxisRange KeepInside(const TAxisRange& full, long double lo, long double hi) {
  if (lo < full.Min) {
    hi += full.Min - lo;
    lo = full.Min;
  }
  if (hi > full.Max) {
    lo -= hi - full.Max;
    hi = full.Max;
  }
  return {std::max(lo, full.Min), hi};
}

int RoundPixel(double v) {
  constexpr double kFar = 1e8;
  return static_cast<int>(std::lround(std::clamp(v, -kFar, kFar)));
}

// Whether the segment from a to b crosses or touches the rectangle (Liang-Barsky clipping).
bool SegmentHitsRect(TPixelPoint a, TPixelPoint b, const TPixelRect& r) {
  double t0 = 0;
  double t1 = 1;
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(a.X - r.Left), static_cast<double>(r.Right - a.X),
                       static_cast<double>(a.Y - r.Top), static_cast<double>(r.Bottom - a.Y)};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
    } else {
      const double t = q[k] / p[k];
      if (p[k] < 0) {
        t0 = std::max(t0, t);
      } else {
        t1 = std::min(t1, t);
      }
      if (t0 > t1) return false;
    }
  }
  return true;
}

int CrossingCount(const TPixelRect& box, const std::vector<std::vector<TPixelPoint>>& curves) {
  int count = 0;
  for (const auto& curve : curves) {
    if (curve.size() == 1 && box.Contains(curve.front())) ++count;
    for (std::size_t i = 1; i < curve.size(); ++i) count += SegmentHitsRect(curve[i - 1], curve[i], box) ? 1 : 0;
  }
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// Axis ranges

std::optional<TAxisRange> RoundedAxisRange(long double min, long double max) {
  if (!std::isfinite(min) || !std::isfinite(max)) return std::nullopt;
  if (min > max) std::swap(min, max);
  if (max == min) {
    min -= 0.01L;
    max += 0.01L;
  }
  const long double range = max - min;
  if (!(range > 0) || !std::isfinite(range)) return std::nullopt;
  int p = DecimalExponent(range);
  if (range / Pow10(p) < 3) --p;  // leading digits below 3: one decimal finer
  const long double s = Pow10(p);
  if (s == 0 || !std::isfinite(s)) return std::nullopt;
  const long double kMin = RoundAwayFromZero(p >= 0 ? min / s : min * Pow10(-p));
  const long double kMax = RoundAwayFromZero(p >= 0 ? max / s : max * Pow10(-p));
  const TAxisRange rounded{StepMultiple(kMin, p), StepMultiple(kMax, p)};
  if (!std::isfinite(rounded.Min) || !std::isfinite(rounded.Max)) return std::nullopt;
  return rounded;
}

std::optional<TPlotRanges> FullRanges(const TPlotData& data) {
  long double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  for (const TLine& curve : data.Curves()) {
    for (const TFloatPoint& p : curve.Points) {
      xMin = std::min(xMin, p.x);
      xMax = std::max(xMax, p.x);
      yMin = std::min(yMin, p.y);
      yMax = std::max(yMax, p.y);
    }
  }
  const auto x = RoundedAxisRange(xMin, xMax);
  const auto y = RoundedAxisRange(yMin, yMax);
  if (!x || !y) return std::nullopt;
  return TPlotRanges{*x, *y};
}

std::optional<TPlotRanges> ShownRanges(const TPlotData& data) {
  auto ranges = FullRanges(data);
  if (!ranges) return std::nullopt;
  for (TAxisRange* axis : {&ranges->X, &ranges->Y}) {
    const long double margin = kAxisMargin * axis->Span();
    axis->Min -= margin;
    axis->Max += margin;
  }
  return ranges;
}

// ---------------------------------------------------------------------------------------------------
// Pixel layout

TPixelPoint TPixelRect::Clamp(TPixelPoint p) const {
  return {std::clamp(p.X, Left, std::max(Left, Right)), std::clamp(p.Y, Top, std::max(Top, Bottom))};
}

TPlotLayout ComputeLayout(const TLayoutInput& in) {
  const int th = in.TextHeight;
  const int dpi = in.Dpi;
  const int w = in.ClientWidth;
  const int h = in.ClientHeight;
  TPlotLayout layout;
  layout.Client = {0, 0, w, h};
  layout.TextHeight = th;
  layout.Dpi = dpi;
  layout.XOnTop = in.XOnTop;
  layout.TickLength = dpi / 16;

  TPixelRect& area = layout.Area;
  area.Left = 2 * th + dpi / 8 + th / 8;
  area.Right = w - dpi / 4 - th / 2;
  if (in.XOnTop) {
    area.Top = 2 * th + dpi / 8 + th / 8;
    area.Bottom = h - dpi / 4 - th / 2;
  } else {
    area.Top = th / 2 + dpi / 4;
    area.Bottom = h - 2 * th - dpi / 8 - th / 8;
  }
  if (in.LayerColumn) {
    const int formerRight = area.Right;
    area.Right -= dpi;
    layout.HasColumn = true;
    layout.Column = {area.Right + dpi / 5, area.Top, formerRight, area.Bottom};
  }
  const int titleRoomTop = in.Printing ? dpi / 4 : th / 8 + th;
  const int titleRoomBottom = in.Printing ? dpi / 2 : th;
  const bool titleTop = in.HasTitle && in.TitleOnTop;
  const bool titleBottom = in.HasTitle && !in.TitleOnTop;
  if (titleTop) area.Top += titleRoomTop;
  if (titleBottom) area.Bottom -= titleRoomBottom;
  layout.Column.Top = area.Top;
  layout.Column.Bottom = area.Bottom;

  layout.TitleTop = titleTop ? 0 : h - th;
  if (in.XOnTop) {
    layout.XCaptionTop = titleTop ? titleRoomTop : 0;
    layout.XLabelTop = area.Top - th - dpi / 32;
  } else {
    layout.XCaptionTop = (titleBottom ? h - titleRoomBottom : h) - th;
    layout.XLabelTop = area.Bottom + dpi / 16;
  }
  layout.YCaptionLeft = 0;
  layout.YLabelRight = area.Left - dpi / 32;
  layout.Drawable = area.Width() >= dpi && area.Height() >= dpi;
  return layout;
}

// ---------------------------------------------------------------------------------------------------
// World to pixel

TPlotMapping::TPlotMapping(const TPixelRect& area, const TPlotRanges& view, bool xOnTop)
    : area_(area), view_(view), xOnTop_(xOnTop) {
  const long double xSpan = view.X.Span();
  const long double ySpan = view.Y.Span();
  xScale_ = xSpan > 0 ? static_cast<double>(area.Width() / xSpan) : 0.0;
  yScale_ = ySpan > 0 ? static_cast<double>(area.Height() / ySpan) : 0.0;
}

int TPlotMapping::Px(long double x) const {
  return area_.Left + RoundPixel(static_cast<double>(x - view_.X.Min) * xScale_);
}

int TPlotMapping::Py(long double y) const {
  const int offset = RoundPixel(static_cast<double>(y - view_.Y.Min) * yScale_);
  return xOnTop_ ? area_.Top + offset : area_.Bottom - offset;
}

long double TPlotMapping::X(int px) const {
  if (area_.Width() == 0) return view_.X.Min;
  return view_.X.Min + static_cast<long double>(px - area_.Left) / area_.Width() * view_.X.Span();
}

long double TPlotMapping::Y(int py) const {
  if (area_.Height() == 0) return view_.Y.Min;
  const int offset = xOnTop_ ? py - area_.Top : area_.Bottom - py;
  return view_.Y.Min + static_cast<long double>(offset) / area_.Height() * view_.Y.Span();
}

// ---------------------------------------------------------------------------------------------------
// Ticks and labels

long double MajorTickStep(long double span, int axisLength, int textHeight) {
  if (textHeight <= 0 || !(span > 0) || !std::isfinite(span)) return 0;
  const int n = axisLength / (6 * textHeight);
  if (n <= 0) return 0;
  const long double raw = span / n;
  const long double g = Pow10(DecimalExponent(raw));
  // the leading digit of raw; a quotient a hair below a whole number (0.05 / 0.01) counts as that number
  const int d = static_cast<int>(std::trunc(raw / g + 1e-9L));
  if (d < 2) return g;
  if (d <= 4) return 2 * g;
  if (d <= 8) return 5 * g;
  return 10 * g;
}

long double NextTickStep(long double step) {
  if (!(step > 0) || !std::isfinite(step)) return step;
  const long double g = Pow10(DecimalExponent(step));
  const long double d = step / g;
  if (d < 1.5L) return 2 * g;
  if (d < 3.5L) return 5 * g;
  return 10 * g;
}

long double FitTickStep(const TAxisRange& range, long double majorStep, int axisLength, int gap,
                        const std::function<int(long double)>& labelWidth) {
  const long double span = range.Span();
  if (!(majorStep > 0) || !(span > 0) || axisLength <= 0) return majorStep;
  for (int widening = 0; widening < 12; ++widening) {
    int widest = 0;
    for (const TTick& t : AxisTicks(range, majorStep)) {
      if (t.Major) widest = std::max(widest, labelWidth(t.Value));
    }
    if (majorStep / span * axisLength >= widest + gap) break;
    majorStep = NextTickStep(majorStep);
  }
  return majorStep;
}

int LabelStart(int centre, int length, int low, int high) {
  int start = centre - length / 2;
  start = std::min(start, high - length);
  return std::max(start, low);
}

std::vector<TTick> AxisTicks(const TAxisRange& range, long double majorStep) {
  std::vector<TTick> ticks;
  if (!(majorStep > 0) || !std::isfinite(majorStep)) return ticks;
  const long double minor = majorStep / 5;
  const long double tolerance = 1e-9L;
  const long double first = std::ceil(range.Min / minor - tolerance);
  const long double last = std::floor(range.Max / minor + tolerance);
  if (!(last >= first) || last - first > 10000) return ticks;
  for (long double k = first; k <= last; k += 1) {
    const long long whole = std::llround(k);
    // k / 5 major steps: exact for whole multiples of the major step, so labels read 0.2, not 0.19999.
    const long double value = whole % 5 == 0 ? static_cast<long double>(whole / 5) * majorStep : k * minor;
    ticks.push_back({value, whole % 5 == 0});
  }
  return ticks;
}

std::string FormatGeneral(long double value, int precision, int minExponentDigits) {
  precision = std::clamp(precision, 1, 30);
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buffer[80];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision - 1);
  if (result.ec != std::errc()) return "0";
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const bool negative = text.front() == '-';
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent >= precision || exponent < -5) {
    out += digits.front();
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += 'E';
    if (exponent < 0) out += '-';
    std::string magnitude = std::to_string(std::abs(exponent));
    if (static_cast<int>(magnitude.size()) < minExponentDigits) {
      magnitude.insert(0, static_cast<std::size_t>(minExponentDigits) - magnitude.size(), '0');
    }
    return out + magnitude;
  }
  if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
  }
  return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
}

std::string CoordinateReadout(std::string_view xCaption, long double x, std::string_view yCaption, long double y) {
  return std::string(xCaption.empty() ? "X" : xCaption) + ": " + FormatGeneral(x, 5, 2) + "    " +
         std::string(yCaption.empty() ? "Y" : yCaption) + ": " + FormatGeneral(y, 5, 2);
}

// ---------------------------------------------------------------------------------------------------
// Zoom

TAxisRange ZoomIn(const TAxisRange& full, long double a, long double b) {
  long double lo = std::min(a, b);
  long double hi = std::max(a, b);
  const long double fullSpan = full.Span();
  if (fullSpan > kMaxZoomFactor * (hi - lo)) {
    const long double centre = (a + b) / 2;
    const long double half = fullSpan / kMaxZoomFactor / 2;
    lo = centre - half;
    hi = centre + half;
  }
  return KeepInside(full, lo, hi);
}

TAxisRange ZoomOut(const TAxisRange& full, const TAxisRange& current, long double at) {
  const long double span = 2 * current.Span();
  if (span >= full.Span()) return full;
  return KeepInside(full, at - span / 2, at + span / 2);
}

// ---------------------------------------------------------------------------------------------------
// Legend

TPixelPoint ClampLegend(TPixelPoint p, TPixelSize size, const TPixelRect& client) {
  p.X = std::min(p.X, client.Right - size.Width);
  p.Y = std::min(p.Y, client.Bottom - size.Height);
  p.X = std::max(p.X, client.Left);
  p.Y = std::max(p.Y, client.Top);
  return p;
}

TPixelPoint PlaceLegend(const TPixelRect& area, TPixelSize size, const TPixelRect& client, int inset,
                        const std::vector<std::vector<TPixelPoint>>& curves) {
  const int left = area.Left + inset;
  const int right = area.Right - inset - size.Width;
  const int top = area.Top + inset;
  const int bottom = area.Bottom - inset - size.Height;
  const TPixelPoint corners[4] = {{right, bottom}, {left, bottom}, {right, top}, {left, top}};
  TPixelPoint best = corners[0];
  int bestCount = -1;
  for (const TPixelPoint& corner : corners) {
    const TPixelRect box{corner.X, corner.Y, corner.X + size.Width, corner.Y + size.Height};
    const int count = CrossingCount(box, curves);
    if (bestCount < 0 || count < bestCount) {
      best = corner;
      bestCount = count;
    }
    if (count == 0) break;
  }
  return ClampLegend(best, size, client);
}

int LegendEntryAt(TPixelPoint topLeft, TPixelSize size, int border, int itemHeight, int count, TPixelPoint at) {
  if (itemHeight <= 0) return -1;
  if (at.X < topLeft.X || at.X >= topLeft.X + size.Width) return -1;
  const int offset = at.Y - topLeft.Y - border;
  if (offset < 0) return -1;
  const int entry = offset / itemHeight;
  return entry < count ? entry : -1;
}

TPixelPoint ScaleLegendPosition(TPixelPoint p, const TPixelRect& from, const TPixelRect& to) {
  const auto scale = [](int v, int fromStart, int fromLength, int toStart, int toLength) {
    if (fromLength <= 0) return toStart;
    return toStart + static_cast<int>(std::lround(static_cast<double>(v - fromStart) * toLength / fromLength));
  };
  return {scale(p.X, from.Left, from.Width(), to.Left, to.Width()),
          scale(p.Y, from.Top, from.Height(), to.Top, to.Height())};
}

TPixelPoint CarryLegend(TPixelPoint p, TPixelSize size, const TPlotLayout& from, int fromInset,
                        TPixelSize toSize, const TPlotLayout& to, int toInset) {
  const TPixelRect& a = from.Area;
  const bool inside = p.X >= a.Left && p.Y >= a.Top && p.X + size.Width <= a.Right && p.Y + size.Height <= a.Bottom;
  if (!inside) return ClampLegend(ScaleLegendPosition(p, from.Client, to.Client), toSize, to.Client);
  // the fraction of the room on each side of the legend, 0 at the left or top edge, 1 at the other
  const auto fraction = [](int at, int start, int room) {
    return room > 0 ? std::clamp(static_cast<double>(at - start) / room, 0.0, 1.0) : 0.0;
  };
  const double fx = fraction(p.X, a.Left + fromInset, a.Width() - 2 * fromInset - size.Width);
  const double fy = fraction(p.Y, a.Top + fromInset, a.Height() - 2 * fromInset - size.Height);
  const TPixelRect& b = to.Area;
  const int left = b.Left + toInset;
  const int top = b.Top + toInset;
  const int roomX = b.Width() - 2 * toInset - toSize.Width;
  const int roomY = b.Height() - 2 * toInset - toSize.Height;
  const TPixelPoint carried{left + static_cast<int>(std::lround(fx * std::max(0, roomX))),
                            top + static_cast<int>(std::lround(fy * std::max(0, roomY)))};
  return ClampLegend(carried, toSize, to.Client);
}

// ---------------------------------------------------------------------------------------------------
// Soil-layer column

std::vector<TLayerBand> LayerBands(const TPlotData& data, const TPlotMapping& mapping, const TPixelRect& column) {
  std::vector<TLayerBand> bands;
  int previous = mapping.Py(0);  // the ground surface
  for (const TLine& layer : data.Layers()) {
    if (layer.Points.empty()) continue;
    const TFloatPoint& p = layer.Points.front();
    const int bottom = mapping.Py(p.y);
    TLayerBand band;
    band.Top = std::clamp(std::min(previous, bottom), column.Top, column.Bottom);
    band.Bottom = std::clamp(std::max(previous, bottom), column.Top, column.Bottom);
    band.Code = static_cast<int>(std::lround(static_cast<double>(p.x)));
    band.Name = layer.Name;
    previous = bottom;
    if (band.Bottom > band.Top) bands.push_back(std::move(band));
  }
  return bands;
}

// ---------------------------------------------------------------------------------------------------
// Title block of a printed page

TTitleBlock TitleBlockFields(const TPlotData& data, std::string_view date) {
  const TPlotOwner& owner = data.Owner;
  return {{{{"Project", owner.Title}},
           {{"Job No.", owner.JobNumber}, {"Designer", owner.Designer}, {"Date", std::string(date)}},
           {{"Plot", data.Caption}, {"Program", owner.Program}}}};
}

// ---------------------------------------------------------------------------------------------------
// Markers

std::vector<TOffset> MarkerVertices(int shape, double radius) {
  std::vector<double> degrees;
  if (shape == 1) {
    degrees = {180, 300, 60};
  } else if (shape == 2) {
    degrees = {45, 135, 225, 315};
  } else {
    const int k = std::max(shape, 3);
    for (int i = 0; i < k; ++i) degrees.push_back(360.0 * i / k);
  }
  std::vector<TOffset> vertices;
  for (const double d : degrees) {
    const double a = d * std::numbers::pi / 180;
    vertices.push_back({radius * std::cos(a), -radius * std::sin(a)});
  }
  return vertices;
}

}  // namespace torva::frontend
