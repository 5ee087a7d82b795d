#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "game/hunt/events/GunBehaviour.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
namespace kits {
class FirstPersonController;
}
}  // namespace engine

namespace hunt {

// The older firearm: clip animations, a chambered cartridge, a bolt and a reload cycle, camera
// kick and weapon sway, firing the same bullets as the current gun.
class Gun : public GunBehaviour {
    ENGINE_TYPE(Gun, GunBehaviour)
public:
    enum class GunType : int32_t { SEMI_AUTO = 0, AUTO = 1, ROLLING_SHUTTER = 2 };
    enum class GunState : int32_t { IDLE = 0, RELOADING = 1 };
    // Steps of the cycle after a shot.
    enum Cycle : int { CYCLE_IDLE = 0, CYCLE_COOLDOWN = 1, CYCLE_BOLT = 2, CYCLE_RELOAD_REQUESTED = 3, CYCLE_RELOADING = 4 };
    static constexpr float BoltLength = 0.9f;     // seconds into the bolt when the gun is ready
    static constexpr float ReloadLength = 0.9f;   // seconds into the reload when the clip is full

    bool Active = true;
    engine::Ref<engine::GameObject> bullet;
    engine::Ref<engine::GameObject> Shell;
    engine::Ref<engine::GameObject> ShellSpawn;
    int damage = 10;
    float bulletSpeed = 50000;
    float FireRate = 0.2f;   // least seconds between two shots
    float shootSoundDistance = 1000;
    GunType gunType = GunType::ROLLING_SHUTTER;
    bool HideGunWhileZooming = true;
    bool InfinityAmmo = true;
    int ClipSize = 30;
    int Clip = 30;
    int AmmoPack = 90;
    int AmmoIn = 1;   // the cartridge chambered
    int IndexZoom = 0;
    bool Zooming = false;
    int BulletNum = 1;
    int Spread = 0;   // thousandths per axis
    float KickPowerVertical = 10;
    float KickPowerHorizontal = 10;
    float CooldownTime = 0.8f;
    float BoltTime = 0.35f;
    std::vector<float> ZoomFOVLists;   // fields of view of the zoom steps
    std::string IdlePose = "Idle", ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt";
    engine::Ref<engine::AudioClip> SoundGunFire, SoundBoltStart, SoundBoltEnd, SoundReloadStart, SoundReloadEnd;
    engine::Ref<engine::Camera> NormalCamera;
    GunState state = GunState::IDLE;   // kept for the scene; nothing sets it

    void Shoot();
    void Reload();
    void Zoom();
    void Zoom(bool zooming);
    void ZoomDelta(int plus);
    void SetActive(bool active);

    int GetDamage() override { return damage; }
    float GetShootSoundDistance() override { return shootSoundDistance; }
    // A field of view, not a magnification.
    float GetZoomFactor() override;

    int CycleState() const { return cycle; }
    float StateTimer() const { return stateTimer; }

    static void Describe(engine::FieldTable<Gun>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetCycle(int next);
    void StepCycle(engine::Animation& animation);
    void SpawnBullet();
    void ThrowCase();
    void PlaySound(engine::AudioClip* clip);
    void TrackKit(float dt);
    void Sway(float dt);
    int ZoomIndex() const;

    int cycle = CYCLE_IDLE;
    float stateTimer = 0;
    float lastShotTime = 0;
    bool caseThrown = false;
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::kits::FirstPersonController> motor;
    float normalFOV = 60;
    engine::Vector3 restPosition{0, 0, 0};
    engine::Quaternion restRotation{1, 0, 0, 0};
    // What the sway follows of the kit, measured frame to frame.
    engine::Vector3 lastKitPosition{0, 0, 0};
    float lastPitch = 0, lastYaw = 0;
    float playerSpeed = 0;
    engine::Vector2 lookDifference{0, 0};
    float sidewaysMove = 0;
};

}  // namespace hunt
