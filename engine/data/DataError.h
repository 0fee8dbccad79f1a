#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A data file that cannot be loaded: names the file, the field path inside it and what is wrong,
// e.g. "assets/levels/a.asset.json: fields._checkDelay: expected a number, got a string".
class DataError : public std::runtime_error {
 public:
  DataError(std::string file, std::string fieldPath, std::string detail);

  const std::string& file() const { return file_; }
  const std::string& fieldPath() const { return fieldPath_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string file_;
  std::string fieldPath_;
  std::string detail_;
};

}  // namespace engine
