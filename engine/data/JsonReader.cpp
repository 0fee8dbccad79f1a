#include "engine/data/JsonReader.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Deeper text goes to nlohmann, whose parser keeps its own stack instead of the call stack.
constexpr int kMaxDepth = 256;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool InRange(const char* p, unsigned char low, unsigned char high) {
  const auto c = static_cast<unsigned char>(*p);
  return c >= low && c <= high;
}

// The length of the well-formed UTF-8 sequence at p (the library's own ranges: no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
size_t Utf8Length(const char* p, const char* end) {
  const auto lead = static_cast<unsigned char>(*p);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (static_cast<size_t>(end - p) < length || !InRange(p + 1, low, high)) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!InRange(p + i, 0x80, 0xBF)) return 0;
  return length;
}

void AppendUtf8(std::string& out, uint32_t cp) {
  char bytes[4];
  size_t n = 0;
  if (cp < 0x80) {
    bytes[n++] = static_cast<char>(cp);
  } else if (cp < 0x800) {
    bytes[n++] = static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    bytes[n++] = static_cast<char>(0xE0 | (cp >> 12));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    bytes[n++] = static_cast<char>(0xF0 | (cp >> 18));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    bytes[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  if (cp >= 0x80) bytes[n++] = static_cast<char>(0x80 | (cp & 0x3F));
  out.append(bytes, n);
}

}  // namespace

bool JsonReader::Read(std::string_view text, Json& out) {
  p_ = text.data();
  end_ = p_ + text.size();
  keys_.clear();
  values_.clear();
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) p_ += 3;  // the library skips a BOM
  SkipSpace();
  if (!Value(out, 0)) return false;
  SkipSpace();
  return p_ == end_;
}

void JsonReader::SkipSpace() {
  while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool JsonReader::Value(Json& out, int depth) {
  if (p_ == end_) return false;
  switch (*p_) {
    case '{': return depth < kMaxDepth && Object(out, depth + 1);
    case '[': return depth < kMaxDepth && Array(out, depth + 1);
    case '"': {
      std::string s;
      if (!String(s)) return false;
      out = std::move(s);
      return true;
    }
    case 't': out = true; return Word("true");
    case 'f': out = false; return Word("false");
    case 'n': out = nullptr; return Word("null");
    default: return Number(out);
  }
}

bool JsonReader::Word(std::string_view word) {
  if (static_cast<size_t>(end_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0) return false;
  p_ += word.size();
  return true;
}

bool JsonReader::Empty(char close) {
  SkipSpace();
  if (p_ == end_ || *p_ != close) return false;
  ++p_;
  return true;
}

bool JsonReader::AfterItem(char close, bool& closed) {
  SkipSpace();
  if (p_ == end_) return false;
  closed = *p_ == close;
  if (!closed && *p_ != ',') return false;
  ++p_;
  return true;
}

bool JsonReader::Object(Json& out, int depth) {
  ++p_;  // '{'
  const size_t keyBase = keys_.size(), valueBase = values_.size();
  if (Empty('}')) {
    out = Json(Json::value_t::object);
    return true;
  }
  for (;;) {
    SkipSpace();
    if (p_ == end_ || *p_ != '"') return false;
    std::string key;
    if (!String(key)) return false;
    SkipSpace();
    if (p_ == end_ || *p_ != ':') return false;
    ++p_;
    SkipSpace();
    Json value;
    if (!Value(value, depth)) return false;
    // A repeated key keeps its first place and takes the last value, as the library's parser does.
    size_t i = keyBase;
    while (i < keys_.size() && keys_[i] != key) ++i;
    if (i < keys_.size()) {
      values_[valueBase + (i - keyBase)] = std::move(value);
    } else {
      keys_.push_back(std::move(key));
      values_.push_back(std::move(value));
    }
    bool closed = false;
    if (!AfterItem('}', closed)) return false;
    if (closed) break;
  }
  out = Json(Json::value_t::object);
  auto& members = out.get_ref<Json::object_t&>();
  const size_t count = keys_.size() - keyBase;
  members.reserve(count);
  for (size_t i = 0; i < count; ++i)
    members.emplace_back(std::move(keys_[keyBase + i]), std::move(values_[valueBase + i]));
  keys_.resize(keyBase);
  values_.resize(valueBase);
  return true;
}

bool JsonReader::Array(Json& out, int depth) {
  ++p_;  // '['
  const size_t base = values_.size();
  if (Empty(']')) {
    out = Json(Json::value_t::array);
    return true;
  }
  for (;;) {
    SkipSpace();
    Json value;
    if (!Value(value, depth)) return false;
    values_.push_back(std::move(value));
    bool closed = false;
    if (!AfterItem(']', closed)) return false;
    if (closed) break;
  }
  out = Json(Json::value_t::array);
  auto& elements = out.get_ref<Json::array_t&>();
  elements.reserve(values_.size() - base);
  for (size_t i = base; i < values_.size(); ++i) elements.push_back(std::move(values_[i]));
  values_.resize(base);
  return true;
}

bool JsonReader::String(std::string& out) {
  ++p_;  // '"'
  const char* run = p_;  // the start of the characters not yet copied
  while (p_ < end_) {
    // Eight bytes at a time up to the first quote, backslash, control or non-ASCII byte: the
    // lowest byte flagged is always a true one (a borrow only flags bytes above it).
    if constexpr (std::endian::native == std::endian::little) {
      while (end_ - p_ >= 8) {
        uint64_t word;
        std::memcpy(&word, p_, 8);
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
        const uint64_t quote = word ^ (kOnes * '"'), backslash = word ^ (kOnes * '\\');
        const uint64_t special =
            (((quote - kOnes) & ~quote) | ((backslash - kOnes) & ~backslash) | (word - kOnes * 0x20) | word) & kHighs;
        if (special) {
          p_ += std::countr_zero(special) / 8;
          break;
        }
        p_ += 8;
      }
      if (p_ == end_) break;
    }
    const auto c = static_cast<unsigned char>(*p_);
    if (c == '"') {
      out.append(run, p_);
      ++p_;
      return true;
    }
    if (c == '\\') {
      out.append(run, p_);
      if (!Escape(out)) return false;
      run = p_;
    } else if (c < 0x20) {
      return false;  // control characters must be escaped
    } else if (c < 0x80) {
      ++p_;
    } else {
      const size_t length = Utf8Length(p_, end_);
      if (length == 0) return false;
      p_ += length;
    }
  }
  return false;
}

bool JsonReader::Escape(std::string& out) {
  ++p_;  // '\'
  if (p_ == end_) return false;
  const char e = *p_++;
  if (e != 'u') {
    char c = 0;
    switch (e) {
      case '"': case '\\': case '/': c = e; break;
      case 'b': c = '\b'; break;
      case 'f': c = '\f'; break;
      case 'n': c = '\n'; break;
      case 'r': c = '\r'; break;
      case 't': c = '\t'; break;
      default: return false;
    }
    out.push_back(c);
    return true;
  }
  auto hex4 = [this](uint32_t& cp) {
    if (end_ - p_ < 4) return false;
    cp = 0;
    for (int i = 0; i < 4; ++i) {
      const int d = HexDigit(*p_++);
      if (d < 0) return false;
      cp = cp * 16 + static_cast<uint32_t>(d);
    }
    return true;
  };
  uint32_t cp = 0;
  if (!hex4(cp)) return false;
  if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
  if (cp >= 0xD800 && cp <= 0xDBFF) {
    uint32_t low = 0;
    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
    p_ += 2;
    if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
  }
  AppendUtf8(out, cp);
  return true;
}

bool JsonReader::Number(Json& out) {
  const char* start = p_;
  const bool negative = *p_ == '-';
  if (negative) ++p_;
  if (p_ == end_ || !IsDigit(*p_)) return false;
  // Integers in 64 bits as the library keeps them: unsigned when not negative, beyond that a double.
  uint64_t magnitude = 0;
  bool overflow = false;
  if (*p_ == '0') {
    ++p_;
  } else {
    while (p_ < end_ && IsDigit(*p_)) {
      const auto digit = static_cast<uint64_t>(*p_ - '0');
      if (magnitude > (UINT64_MAX - digit) / 10) overflow = true;
      magnitude = magnitude * 10 + digit;
      ++p_;
    }
  }
  // A double's digits and power of ten, for the exact case below.
  uint64_t digits = magnitude;
  int intDigits = static_cast<int>(p_ - start) - (negative ? 1 : 0), fractionDigits = 0;
  bool fraction = false;
  if (p_ < end_ && *p_ == '.') {
    ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ < end_ && IsDigit(*p_)) {
      digits = digits * 10 + static_cast<uint64_t>(*p_ - '0');  // only used below when it fits
      ++fractionDigits;
      ++p_;
    }
    fraction = true;
  }
  int exponent = 0;
  bool exponentFits = true;
  if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
    ++p_;
    const bool negativeExponent = p_ < end_ && *p_ == '-';
    if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_ || !IsDigit(*p_)) return false;
    while (p_ < end_ && IsDigit(*p_)) {
      if (exponent < 10000) exponent = exponent * 10 + (*p_ - '0');
      else exponentFits = false;
      ++p_;
    }
    if (negativeExponent) exponent = -exponent;
    fraction = true;
  }
  if (!fraction && !overflow) {
    if (!negative) {
      out = magnitude;
      return true;
    }
    if (magnitude <= static_cast<uint64_t>(INT64_MAX) + 1) {
      out = magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
      return true;
    }
  }
  // Digits below 2^53 and a power of ten up to 22 are both exact doubles, so one multiplication or
  // division rounds as strtod does; most of the data's numbers are such.
  const int power = exponent - fractionDigits;
  if (exponentFits && intDigits + fractionDigits <= 19 && digits <= (uint64_t{1} << 53) && power >= -22 &&
      power <= 22) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                         1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    double value = static_cast<double>(digits);
    value = power < 0 ? value / kPowers[-power] : value * kPowers[power];
    out = negative ? -value : value;
    return true;
  }
  // strtod wants the token alone; the data's numbers are short.
  const size_t length = static_cast<size_t>(p_ - start);
  char small[64];
  std::string large;
  char* token = small;
  if (length >= sizeof small) {
    large.assign(start, length);
    token = large.data();
  } else {
    std::memcpy(small, start, length);
    small[length] = '\0';
  }
  char* parsed = nullptr;
  const double value = std::strtod(token, &parsed);
  // Not all of it read (a locale with another decimal point) or beyond a double: the library's turn.
  if (parsed != token + length || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace engine
