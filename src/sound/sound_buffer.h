#pragma once

#include <cstdint>

namespace pelmora::sslib2 {

// A playable sound. Every operation returns whether the device call succeeded;
// volumes are attenuations in hundredths of a decibel.
class CSoundBuffer {
 public:
  virtual ~CSoundBuffer() = default;
  virtual bool Play() = 0;
  virtual bool Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool SetVolume(int32_t volume) = 0;
  virtual bool GetVolume(int32_t& volume) = 0;
};

}  // namespace pelmora::sslib2
