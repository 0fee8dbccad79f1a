#pragma once

namespace engine {

// What the registration says of a member: the data files read both kinds; reflection users that
// may only see a type's public face (the field watcher) skip the private ones.
enum class MemberVisibility { Public, Private };

}  // namespace engine
