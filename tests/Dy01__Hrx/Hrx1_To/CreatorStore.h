// The editor store with the type records the replicas and signals use:
// package 0's type lane grown to 600 records.
#pragma once

#include "../Hrx0_Ta/EditorStore.h"

namespace orvanta_test {

class CreatorStore : public EditorStore {
 protected:
  u32 TypeRecords() const override { return 600; }
  std::vector<std::pair<u32, u32>> TypeSizes() const override {
    return {{137u, 2u}, {142u, 4u}, {446u, 48u}, {447u, 48u}, {547u, 48u}, {550u, 56u}};
  }
};

}  // namespace orvanta_test
