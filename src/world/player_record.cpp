// The heroine's record and her pictures.
#include "world/player_record.hpp"

PlayerRecord Player{};
PlayerImageSet PlayerImages{};
