// Names the cases of a parameterised test after their `name` member.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace platform {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace platform
