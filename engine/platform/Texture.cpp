/*
 * Size and validity come from the shared TextureData; a default-made handle has none, so it reads
 * 0 by 0 and invalid.
 */
#include "engine/platform/Texture.h"

#include "engine/platform/internal/TextureData.h"

namespace engine {

int Texture::Width() const { return data_ ? data_->width : 0; }
int Texture::Height() const { return data_ ? data_->height : 0; }
bool Texture::Valid() const { return data_ && data_->texture; }

}  // namespace engine
