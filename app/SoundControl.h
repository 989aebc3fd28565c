// The few audio calls the launch makes, in one place.
#pragma once

class SoundControl {
public:
    static void setVolumes(float music, float effects);
    static void pauseMusic();
    static void resumeMusic();
};
