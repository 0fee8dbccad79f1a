#pragma once
// State of one read of a data file: the file's display name, the field path being read (for
// error messages) and how local references resolve.
#include <string>
#include <vector>

#include "engine/data/Json.h"

namespace engine {

class Object;
class ReferenceScope;

class ReadContext {
 public:
  explicit ReadContext(std::string file, const ReferenceScope* scope = nullptr);

  // Pops its path segment when it goes out of scope.
  class PathGuard {
   public:
    explicit PathGuard(ReadContext& ctx) : ctx_(&ctx) {}
    PathGuard(PathGuard&& other) noexcept : ctx_(other.ctx_) { other.ctx_ = nullptr; }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;
    PathGuard& operator=(PathGuard&&) = delete;
    ~PathGuard() {
      if (ctx_) ctx_->path_.pop_back();
    }

   private:
    ReadContext* ctx_;
  };

  // "name" is appended as ".name"; "[3]" as is.
  [[nodiscard]] PathGuard Enter(std::string segment);
  // A name that outlives the read (a literal): kept as it is, no string made.
  [[nodiscard]] PathGuard Enter(const char* literal);
  [[nodiscard]] PathGuard Enter(size_t index);

  const std::string& file() const { return file_; }
  std::string Path() const;
  [[noreturn]] void Fail(const std::string& detail) const;
  // Fails with "expected <what>, got <a string>" unless `ok`.
  void Expect(bool ok, const Json& value, const char* what) const;

  // Null for JSON null; else the object a local id or an asset/template path names. Loads
  // referenced assets and templates on first use; fails on anything dangling.
  Object* ResolveReference(const Json& value);

  // Unknown fields are skipped instead of refused (the JSON utility's reading).
  bool ignoreUnknownFields = false;

  // "a string", "an object", "null", ...
  static std::string Describe(const Json& value);

 private:
  // Indices stay numbers until a message needs the path.
  struct Segment {
    std::string name;
    const char* literal = nullptr;
    size_t index = 0;
    bool isIndex = false;
  };
  std::string file_;
  std::vector<Segment> path_;
  const ReferenceScope* scope_;
};

}  // namespace engine
