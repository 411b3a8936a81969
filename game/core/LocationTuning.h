#pragma once

// The location manager's copy of the tuning asset (ZK_LocationManager does not exist yet).
struct LocationTuning {
  float SkyLine = 0.f; // height at which the arrow re-enters the earth location
};
