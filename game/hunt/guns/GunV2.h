/*
 * Declares the carried gun as a component whose settings are public fields with defaults and whose
 * shooting loop and reload are coroutines. Requests come in through Fire(bool), Reload and the
 * zoom methods, while the engine calls Awake, OnEnable, OnDisable and Update. CanFire rests on two
 * private flags, firing and reloading, so both must match what the gun is doing. Shooting,
 * reloading, the bullet's origin and the sound set-up are virtual, so a subclass can replace one
 * stage and keep the others.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/present/Animator.h"
#include "engine/present/AudioClip.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/ui/Sprite.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GunBehaviour.h"

namespace engine::kits {
class FirstPersonController;
}

namespace hunt {

// Forward declared because this header only stores and passes pointers to it; code that reaches
// its image or text must include Scope.h.
class Scope;

// The gun the player carries: clip and pack, three shutter types, a timed shooting loop, bullets
// with spread and force, camera kick, sounds, zoom through the view camera's field of view, timed
// reloads, and the ammunition saved in the catalogue after every shot.
class GunV2 : public GunBehaviour {
    ENGINE_TYPE(GunV2, GunBehaviour)
public:
    // The numbers are written out, so adding or reordering names must not shift them: a stored 1
    // has to go on meaning AUTO.
    enum class ShutterType : int32_t { ROLLING = 0, AUTO = 1, SEMI_AUTO = 2 };
    enum class ScopeType : int32_t { OPTICAL = 0, SIGHT = 1 };

    // These messages end in a colon and a space, leaving room for a name after them.
    static constexpr const char* NO_BULLETS_PER_SHOT = "Gun has no bullets per shot, one is fired: ";
    static constexpr const char* BAD_FIRE_RATE = "Gun has no usable fire rate, the default one is used: ";
    static constexpr const char* BAD_ZOOM_FACTOR = "Gun has an unusable zoom factor, 1 is used: ";
    static constexpr const char* NO_ZOOM_FACTORS = "Gun has no zoom factors: ";
    static constexpr const char* NO_ANIMATOR = "Gun has no animator, its animations are skipped: ";
    static constexpr const char* NO_VIEW_CAMERA = "Gun found no view camera, it shoots from itself: ";
    static constexpr const char* NO_AUDIO_TEMPLATE = "Gun has no audio template, plain sources are used: ";
    static constexpr const char* NO_BULLET_TEMPLATE = "Gun has no bullet template: ";

    engine::Ref<engine::GameObject> bulletTemplate;
    engine::Ref<engine::GameObject> sleeveTemplate;
    float bulletForce = 1000;
    engine::Ref<engine::GameObject> sleeveSpawnPoint;
    engine::Vector3 sleeveForce{-300, 100, 0};
    engine::Ref<engine::GameObject> fireParticleContainer;
    engine::Ref<engine::GameObject> fireParticleTemplate;
    bool infinityClip = false;
    int clipSize = 30;
    bool infinityPack = false;
    bool autoReload = true;
    ShutterType shutterType = ShutterType::ROLLING;
    bool reloadingInScope = true;
    float shootSoundDistance = 500;
    float fireRate = 0.2f;   // shots a minute
    float spread = 0;
    int bulletsPerShot = 1;
    int damage = 10;
    float kickPowerVertical = 10;
    float kickPowerHorizontal = 10;
    bool zoomEnabled = false;
    ScopeType scopeType = ScopeType::OPTICAL;
    engine::Ref<engine::ui::Sprite> opticalSightSprite;
    engine::Ref<engine::GameObject> animatorInSightTransform;
    float idleCameraFOV = 60;
    // Braces make this a list holding the single factor 1; parentheses would give one element of 0
    // instead.
    std::vector<float> zoomFactors{1};
    int currentZoom = 0;
    std::string stateTag = "state";
    int idleAnimState = 0;
    int zoomInScopeAnimState = 1;
    int fireAnimState = 1;
    float rollingShutterTime = 1;
    std::string reloadTrigger = "reload";
    std::string fireTrigger = "fire";
    float reloadingTime = 1;
    float fireAnimTime = 0.2f;
    engine::Ref<engine::AudioSource> templateAudio;
    engine::Ref<engine::AudioClip> soundFire;
    engine::Ref<engine::AudioClip> soundFireDry;
    engine::Ref<engine::AudioClip> soundRollingShutter;
    engine::Ref<engine::AudioClip> soundReloadClip;
    engine::Ref<engine::AudioClip> soundChangeZoomFactor;
    float soundFireVolume = 1;
    float soundRollingShutterVolume = 1;
    float soundReloadClipVolume = 1;
    float soundChangeZoomFactorVolume = 1;
    engine::Ref<engine::GameObject> audioParent;   // made as "Audio" when not set

    bool Zooming = false;
    // Rounds start at 0, not at clipSize, so a gun is empty until something fills it.
    int clip = 0;
    int pack = 0;

    bool IsFiring() const { return firing; }
    bool IsReloading() const { return reloading; }
    engine::kits::FirstPersonController* FPSmotor() const;
    Scope* scope() const { return scopeRef.Get(); }
    void scope(Scope* value) { scopeRef = value; }
    // The catalogue record; none for a gun placed in a scene by hand.
    const GunState* State() const { return state ? &*state : nullptr; }
    // Copies the record into the gun. Later changes to the caller's record don't reach this copy,
    // and a pointer got earlier from State() sees the new values after another call.
    void State(const GunState& record) { state = record; }
    engine::Camera* ViewCamera() const { return viewCamera.Get(); }
    // Like the other pointer getters here, this gives null while its reference is unset, so
    // callers must check.
    engine::AudioSource* ShotSource() const { return shotSource.Get(); }
    engine::AudioSource* ReloadSource() const { return reloadSource.Get(); }
    engine::AudioSource* BoltSource() const { return boltSource.Get(); }
    engine::Animator* GunAnimator() const { return animator.Get(); }
    engine::GameObject* MuzzleFlash() const { return muzzleFlash.Get(); }
    float StageTimer() const { return stageTimer; }

    // Returns the field as set, not shared out over bulletsPerShot: damage 10 with 5 bullets still
    // gives 10.
    int GetDamage() override { return damage; }
    float GetShootSoundDistance() override { return shootSoundDistance; }
    float GetZoomFactor() override;

    // True only when the gun is neither reloading nor firing. An override that drops this test
    // lets a shot begin during a reload or another shot.
    virtual bool CanFire() { return !reloading && !firing; }
    // Shares its name with the protected Fire() hook. A subclass that overrides just one of them
    // hides the other in its own scope unless it adds a using declaration.
    virtual void Fire(bool fire);
    virtual void Reload();
    virtual void OnStartReloading();
    virtual void OnFinishReloading();
    // Asks for the opposite of Zooming, so two calls bring the gun back to where it was. Use
    // SetZooming when a definite state is wanted.
    virtual void ChangeZoomState() { SetZooming(!Zooming); }
    virtual void ChangeZoomFactor();
    virtual void Shoot();
    void SetZooming(bool zooming);
    // Seconds between two turns of the shooting loop.
    float ShotPeriod();

    static void Describe(engine::FieldTable<GunV2>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void Fire() {}
    virtual void InstantiateAudio();
    // Returns a reference, so an override has to supply a transform that exists; it can't answer
    // with none.
    virtual engine::Transform& GetBulletSpawnPosition();
    virtual engine::Vector3 GetBulletForwardDirection();
    virtual engine::Routine ShootLoop();
    virtual engine::Routine ReloadRoutine();

private:
    engine::AudioSource* MakeSource(engine::AudioClip* clip, float volume);
    void PlayDry();
    void SetAnimState(int value);
    engine::Routine ThrowSleeve(float delay);
    float ZoomFactorAt(int index);
    // The caller passes the flag that belongs to its message by reference, so one kind of report
    // doesn't silence another. The flags are members, so each gun keeps its own.
    void ReportOnce(bool& reported, const char* line);
    const std::string& LogName() const;

    // Empty until State(record) is called, which is how State() tells a gun with a record from one
    // without.
    std::optional<GunState> state;
    engine::Ref<Scope> scopeRef;
    engine::Ref<engine::kits::FirstPersonController> motor;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::AudioSource> shotSource, reloadSource, boltSource, zoomSource;
    engine::Vector3 idlePosition{0, 0, 0};
    engine::Quaternion idleRotation{1, 0, 0, 0};
    engine::Routine shootLoop;
    float stageTimer = 0;
    bool isShotDone = false;
    bool firing = false;
    bool reloading = false;
    bool dryClickedThisPress = false;
    bool reportedFireRate = false, reportedZoom = false, reportedNoZooms = false, reportedCamera = false,
         reportedBullet = false;
};

}  // namespace hunt
