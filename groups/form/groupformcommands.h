#pragma once

// The form pages' own commands.
constexpr unsigned int ID_GROUP_SET_DETAILS = 33903;
constexpr unsigned int ID_GROUP_NEW_VERSION = 33904;
constexpr unsigned int ID_GROUP_REMOVE_VERSION = 33905;
