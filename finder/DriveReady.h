// The drive probe of the finder (inside the library; exposed here for its tests).
#pragma once

namespace twkrun {

// True when Drive (a letter, either case) names a drive that exists and answers a query of its
// size. Any other character raises EConvertError.
bool DriveReady(char Drive);

}  // namespace twkrun
