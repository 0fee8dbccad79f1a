#pragma once
// Builds the objects of a scene or template file:
//   {"objects": [
//     {"id": 1, "name": "Board", "parent": null, "active": true, "layer": 0, "tag": "Untagged",
//      "transform": {"id": 2, "type": "Transform", "fields": {"localPosition": [0, 1, 0]}},
//      "components": [{"id": 3, "type": "Diagram", "enabled": true, "fields": {"_checkDelay": 0.5}}]},
//     {"id": 10, "template": "templates/slot.template.json", "parent": 1, "name": "Slot A",
//      "transform": {"fields": {"localPosition": [1, 0, 0]}},
//      "overrides": [{"id": 3, "fields": {"_renderOrder": 2}}, {"id": 1, "active": false}]}]}
// Ids are integers, unique in the file, shared by objects, transforms and components. Fields
// reference them by id; {"placed": 10, "id": 3} names id 3 of the template placed as entry 10.
// Overrides address the placed template's own ids. A template file has exactly one root.
#include <functional>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/LoadedObjects.h"

namespace engine {

class ObjectFileLoader {
 public:
  // Scene: objects in the current creation scene. Template: template objects under one root.
  // Check: a scene read as template objects, to find its errors without waking anything.
  enum class Mode { Scene, Template, Check };

  // `created` runs once every object exists, before fields are read, so that files referencing
  // this one back can find it. Throws DataError; the enclosing LoadTransaction removes whatever
  // was created.
  static LoadedObjects Load(const Json& doc, const std::string& displayName, Mode mode,
                            const std::string& defaultRootName = "",
                            const std::function<void(const LoadedObjects&)>& created = nullptr);
};

}  // namespace engine
