// Sample content in the user folders: fish, garbage, body parts, distance
// events and scenery under system/plox_img; the settings file; question sets;
// theater music, movie and pictures.
#pragma once

namespace gen {

void make_sea_samples();
void make_user_content();

}  // namespace gen
