/*
 * Runs a first-person gun as a small state machine over cycle and stateTimer, with three
 * ammunition counts: AmmoIn (loaded, 0 or 1), Clip and AmmoPack. Shoot and Reload only start a
 * state; Update advances the timer and StepCycle carries out bolting, cooling down and reloading.
 * Awake stores the rest pose and Start the normal field of view, which the sway, zoom and
 * SetActive later return to. Update also measures the player's movement through TrackKit, and
 * FixedUpdate turns those figures into sway.
 */
#include "game/hunt/legacy/Gun.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/AudioSource.h"
#include "engine/present/Camera.h"
#include "engine/present/Screen.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/ClipRefill.h"
#include "game/hunt/legacy/LegacyMath.h"

namespace hunt {

using engine::Vector3;

namespace {
constexpr float LoweredBy = 1;        // the gun starts low and rises through the sway
constexpr float PoseFade = 0.5f;
constexpr float CaseLifetime = 5;
constexpr float CaseForce = 2;
constexpr float CaseTorque = 10;

// The signed difference of two angles in degrees, the short way round.
float DeltaAngle(float from, float to) {
    // Adding 540 (360 + 180) keeps fmod's operand positive for any difference above -540. From 350
    // to 10: 200 - 180 = 20; from 10 to 350: 880 wraps to 160, giving -20.
    const float d = std::fmod(to - from + 540.f, 360.f) - 180.f;
    return std::isfinite(d) ? d : 0.f;
}
}  // namespace

void Gun::Describe(engine::FieldTable<Gun>& t) {
    t.Field("Active", &Gun::Active).Field("bullet", &Gun::bullet).Field("Shell", &Gun::Shell);
    t.Field("ShellSpawn", &Gun::ShellSpawn).Field("damage", &Gun::damage).Field("bulletSpeed", &Gun::bulletSpeed);
    t.Field("FireRate", &Gun::FireRate).Field("shootSoundDistance", &Gun::shootSoundDistance);
    t.Field("gunType", &Gun::gunType).Field("HideGunWhileZooming", &Gun::HideGunWhileZooming);
    t.Field("InfinityAmmo", &Gun::InfinityAmmo).Field("ClipSize", &Gun::ClipSize).Field("Clip", &Gun::Clip);
    t.Field("AmmoPack", &Gun::AmmoPack).Field("AmmoIn", &Gun::AmmoIn).Field("IndexZoom", &Gun::IndexZoom);
    t.Field("Zooming", &Gun::Zooming).Field("BulletNum", &Gun::BulletNum).Field("Spread", &Gun::Spread);
    t.Field("KickPowerVertical", &Gun::KickPowerVertical).Field("KickPowerHorizontal", &Gun::KickPowerHorizontal);
    t.Field("CooldownTime", &Gun::CooldownTime).Field("BoltTime", &Gun::BoltTime);
    t.Field("ZoomFOVLists", &Gun::ZoomFOVLists);
    t.Field("IdlePose", &Gun::IdlePose).Field("ShootPose", &Gun::ShootPose);
    t.Field("ReloadPose", &Gun::ReloadPose).Field("BoltPose", &Gun::BoltPose);
    t.Field("SoundGunFire", &Gun::SoundGunFire).Field("SoundBoltStart", &Gun::SoundBoltStart);
    t.Field("SoundBoltEnd", &Gun::SoundBoltEnd).Field("SoundReloadStart", &Gun::SoundReloadStart);
    t.Field("SoundReloadEnd", &Gun::SoundReloadEnd).Field("NormalCamera", &Gun::NormalCamera);
    t.Method("Shoot", &Gun::Shoot).Method("Reload", &Gun::Reload);
    // Zoom is overloaded, so the cast picks the version without arguments; a plain &Gun::Zoom
    // would be ambiguous here.
    t.Method("Zoom", static_cast<void (Gun::*)()>(&Gun::Zoom));
    t.Method("ZoomDelta", &Gun::ZoomDelta).Method("SetActive", &Gun::SetActive);
}

// The rest pose must be read before the gun is lowered, or the lowered place would become the one
// Sway aims for.
void Gun::Awake() {
    restRotation = transform().localRotation();
    restPosition = transform().localPosition();
    transform().localPosition(restPosition - Vector3{0, LoweredBy, 0});
}

void Gun::Start() {
    animation = GetComponent<engine::Animation>();
    motor = GetComponentInParent<engine::kits::FirstPersonController>();
    source = GetComponent<engine::AudioSource>();
    Zooming = false;
    if (auto* cam = NormalCamera.Get()) normalFOV = cam->fieldOfView;
    // At most one cartridge is loaded. A gun that starts with 0 bolts or asks for a reload on its
    // first active step.
    AmmoIn = std::min(AmmoIn, 1);
    if (auto* m = motor.Get()) {
        // Starting values for TrackKit, so that its first frame doesn't measure a jump from the
        // defaults.
        lastKitPosition = m->transform().position();
        lastPitch = m->Pitch();
        lastYaw = m->Yaw();
    }
}

// Brings IndexZoom into the list's range without changing it: 5 with three steps gives 2. An empty
// list gives -1, which callers must test before indexing.
int Gun::ZoomIndex() const {
    if (ZoomFOVLists.empty()) return -1;
    return std::clamp(IndexZoom, 0, static_cast<int>(ZoomFOVLists.size()) - 1);
}

float Gun::GetZoomFactor() {
    // Without zoom steps there is no field of view to give; 1 leaves anyone who divides by it alone.
    const int i = ZoomIndex();
    return i < 0 ? 1.f : ZoomFOVLists[static_cast<size_t>(i)];
}

void Gun::PlaySound(engine::AudioClip* clip) {
    if (auto* s = source.Get(); s && clip) s->PlayOneShot(clip);
}

// Changing state through here restarts the timer, so the time limits in StepCycle count from entry
// into the state.
void Gun::SetCycle(int next) {
    cycle = next;
    stateTimer = 0;
}

void Gun::Shoot() {
    // FireRate is the least time between shots, not shots per second. The gun must also be idle,
    // so cooling down, bolting and reloading all block a shot.
    if (!Active || !(engine::Time::time() > lastShotTime + FireRate) || cycle != CYCLE_IDLE || AmmoIn <= 0) return;
    if (auto* m = motor.Get()) m->CameraKick(KickPowerVertical, KickPowerHorizontal);
    PlaySound(SoundGunFire.Get());
    // The shot still counts, with its kick, sound and cartridge, when there is no bullet template
    // or BulletNum is 0.
    if (bullet)
        for (int i = 0; i < BulletNum; ++i) SpawnBullet();
    if (auto* a = animation.Get(); a && a->GetClip(ShootPose)) {
        a->Rewind(ShootPose);
        a->Play(ShootPose);
    }
    lastShotTime = engine::Time::time();
    // A rolling-shutter gun empties its chamber and loads again through the bolt state: with Clip
    // 5, AmmoIn drops to 0 and the bolt later takes Clip to 4. Other guns eject and load at once:
    // Clip goes 5 to 4 and AmmoIn stays 1. With Clip at 0 they ask for a reload and keep AmmoIn at
    // 1, so no bolting follows it.
    if (gunType == GunType::ROLLING_SHUTTER) {
        SetCycle(CYCLE_COOLDOWN);
        AmmoIn -= 1;
    } else {
        ThrowCase();
        if (Clip <= 0) {
            SetCycle(CYCLE_RELOAD_REQUESTED);
        } else {
            AmmoIn = 1;
            Clip -= 1;
        }
    }
    // Raised last, so listeners see the ammunition and state as the shot left them.
    GlobalEvents::OnShoot(*this, transform().position());
}

void Gun::SpawnBullet() {
    auto* cam = NormalCamera.Get();
    engine::Transform& view = cam ? cam->transform() : transform();
    // The screen's centre in whole pixels, on the camera's near side.
    const Vector3 from = cam ? cam->ScreenToWorldPoint({static_cast<float>(engine::Screen::width() / 2),
                                                        static_cast<float>(engine::Screen::height() / 2), 0})
                             : view.position();
    auto* go = engine::Instantiate(*bullet, from, view.rotation());
    if (!go) return;
    // No spread (or a negative one) is a straight shot, not a range with nothing in it.
    const int s = std::max(Spread, 0);
    // The deviation is scaled by 0.001 before it is added to the view direction: a Spread of 20
    // shifts each axis by at most 0.02, roughly one degree.
    const Vector3 deviation{static_cast<float>(engine::Random::Range(-s, s)),
                            static_cast<float>(engine::Random::Range(-s, s)),
                            static_cast<float>(engine::Random::Range(-s, s))};
    go->transform().forward(view.forward() + deviation * 0.001f);
    // The force uses the copy's own forward, so the turn above has to come first. A copy without a
    // Bullet component gets neither owner nor push.
    if (auto* b = go->GetComponent<Bullet>()) {
        b->SetOwner(this);
        if (auto* body = go->GetComponent<engine::Rigidbody>()) body->AddForce(go->transform().forward() * bulletSpeed);
    }
}

void Gun::ThrowCase() {
    auto* shell = Shell.Get();
    auto* spawn = ShellSpawn.Get();
    if (!shell || !spawn) return;
    engine::Transform& at = spawn->transform();
    auto* copy = engine::Instantiate(*shell, at.position(), at.rotation());
    if (!copy) return;
    if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
        body->AddForce(at.right() * CaseForce);
        const Vector3 spin{engine::Random::Range(0.f, 360.f), engine::Random::Range(0.f, 360.f),
                           engine::Random::Range(0.f, 360.f)};
        body->AddTorque(spin * CaseTorque);
    }
    // Delayed destruction keeps spent cases from piling up; each goes after CaseLifetime.
    engine::Destroy(copy, CaseLifetime);
}

void Gun::Update() {
    const float dt = engine::Time::deltaTime();
    // Runs before the early return below, so the last position and angles stay current even while
    // Active is off.
    TrackKit(dt);
    auto* m = motor.Get();
    auto* cam = NormalCamera.Get();
    if (HideGunWhileZooming && m && cam && cam->isActiveAndEnabled()) m->SetGunView(!Zooming);
    auto* a = animation.Get();
    if (!a || !Active) return;
    stateTimer += dt;
    StepCycle(*a);
    if (m) m->SetAimNoise(Zooming);
    if (cam) {
        // The share of the remaining gap closed this frame. At dt 0.02 it is 0.4, so a view going
        // from 60 to 20 moves to 44 first; the clamp stops long frames from overshooting.
        const float k = engine::Math::Clamp01(20 * dt);
        const int i = ZoomIndex();
        if (!Zooming) cam->fieldOfView += (normalFOV - cam->fieldOfView) * k;
        else if (i >= 0) cam->fieldOfView += (ZoomFOVLists[static_cast<size_t>(i)] - cam->fieldOfView) * k;
    }
    // Shots sound lower in slow motion, but not below half pitch: a time scale of 0.2 still gives
    // 0.5.
    if (auto* s = source.Get()) s->pitch = std::max(engine::Time::timeScale(), 0.5f);
}

// Handles one state per call; a change made here is acted on at the next active Update.
void Gun::StepCycle(engine::Animation& a) {
    auto* m = motor.Get();
    switch (cycle) {
        case CYCLE_IDLE:
            if (AmmoIn >= 1) break;
            if (Clip < 1) {
                SetCycle(CYCLE_RELOAD_REQUESTED);
                break;
            }
            legacy::CrossFadeIfPresent(&a, BoltPose, PoseFade);
            SetCycle(CYCLE_BOLT);
            caseThrown = false;
            if (Zooming && m) {
                m->cameraRotationOffset = {0, 0, 20};
                m->CameraKick(0.2f, 0);
            }
            PlaySound(SoundBoltStart.Get());
            // The cartridge leaves the clip as the bolt starts, but AmmoIn becomes 1 only once
            // BoltLength has passed.
            Clip -= 1;
            break;
        case CYCLE_COOLDOWN:
            // Back in idle, an empty chamber then starts the bolt or a reload.
            if (stateTimer >= CooldownTime) SetCycle(CYCLE_IDLE);
            break;
        case CYCLE_BOLT:
            if (a.GetClip(BoltPose) && !a.IsPlaying(BoltPose)) a.Play(BoltPose);
            // caseThrown limits this to one case per bolt. BoltTime needs to be below BoltLength,
            // or the state can end before the case is thrown.
            if (!caseThrown && stateTimer > BoltTime) {
                ThrowCase();
                caseThrown = true;
                if (Zooming && m) {
                    m->cameraRotationOffset = {0, 0, -5};
                    m->CameraKick(0.1f, 0);
                }
            }
            if (stateTimer > BoltLength) {
                SetCycle(CYCLE_IDLE);
                AmmoIn = 1;
                legacy::CrossFadeIfPresent(&a, IdlePose);
                PlaySound(SoundBoltEnd.Get());
            }
            break;
        case CYCLE_RELOAD_REQUESTED:
            // Without cartridges in the pack the gun waits here.
            if (!a.GetClip(ReloadPose) || AmmoPack <= 0) break;
            a.CrossFade(ReloadPose, PoseFade);
            SetCycle(CYCLE_RELOADING);
            // Leaving zoom here lets Update ease the field of view back to normal during the
            // reload.
            if (Zooming) {
                Zooming = false;
                if (m) m->SetGunView(false);
            }
            PlaySound(SoundReloadStart.Get());
            break;
        case CYCLE_RELOADING:
            if (stateTimer <= ReloadLength || !a.GetClip(ReloadPose)) break;
            SetCycle(CYCLE_IDLE);
            if (InfinityAmmo) {
                Clip = ClipSize;
            } else {
                RefillClip(Clip, AmmoPack, ClipSize);
            }
            // If the clip is still empty there is no idle pose or closing sound.
            if (Clip >= 1) {
                legacy::CrossFadeIfPresent(&a, IdlePose);
                PlaySound(SoundReloadEnd.Get());
            }
            break;
        default:
            SetCycle(CYCLE_IDLE);
            break;
    }
}

void Gun::TrackKit(float dt) {
    auto* m = motor.Get();
    // A zero or NaN dt would spoil the division. The stored values stay untouched, so movement in
    // a skipped frame counts in the next one.
    if (!m || !(dt > 0)) return;
    const Vector3 at = m->transform().position();
    playerSpeed = engine::Vec::Distance(at, lastKitPosition) / dt;
    if (!std::isfinite(playerSpeed)) playerSpeed = 0;
    lastKitPosition = at;
    // Degrees turned since the last tracked frame; must be taken before the stored angles are
    // overwritten.
    lookDifference = {DeltaAngle(lastPitch, m->Pitch()), DeltaAngle(lastYaw, m->Yaw())};
    lastPitch = m->Pitch();
    lastYaw = m->Yaw();
    sidewaysMove = engine::Vec::Normalized(m->MoveInput()).x;
}

void Gun::FixedUpdate() {
    if (!motor || !Active) return;
    Sway(engine::Time::fixedDeltaTime());
}

void Gun::Sway(float dt) {
    // Works on half the player's speed: 6 gives 3 and the wide, quick sway, 3 gives 1.5 and the
    // middle one, 1 gives 0.5 and the resting one. At frequency 0 the sine is 0 and the cosine 1,
    // so the gun holds still 0.015 above its rest height.
    const float speed = std::min(0.5f * playerSpeed, 10.f);
    float amplitude = 0.1f, frequency = 1;
    if (speed > 2) {
        amplitude = 0.2f;
        frequency = 1.4f;
    } else if (speed < 1) {
        amplitude = 0.05f;
        frequency = 0;
    }
    const float time = engine::Time::time();
    const Vector3 targetPosition{restPosition.x + std::sin(frequency * 5 * time) * 0.2f * amplitude,
                                 restPosition.y + std::cos(frequency * 10 * time) * 0.3f * amplitude, restPosition.z};
    // This easing also raises the gun after Awake or SetActive has lowered it.
    transform().localPosition(engine::Vec::Lerp(transform().localPosition(), targetPosition, 4 * dt));
    const Vector3 rest = engine::Quat::EulerAngles(restRotation);
    // Leans the gun by this frame's look movement and rolls it up to 7 degrees when strafing,
    // around the rest rotation, so the offsets don't add up.
    const engine::Quaternion targetRotation =
        engine::Quat::Euler(rest.x + lookDifference.x, rest.y + lookDifference.y, rest.z + 7 * sidewaysMove);
    transform().localRotation(engine::Quat::Slerp(transform().localRotation(), targetRotation, engine::Math::Clamp01(3 * dt)));
}

// Only files the request; StepCycle starts the reload once there is a reload pose and AmmoPack is
// above 0.
void Gun::Reload() {
    if (cycle == CYCLE_IDLE) SetCycle(CYCLE_RELOAD_REQUESTED);
}

void Gun::Zoom() {
    Zooming = !Zooming;
    if (auto* m = motor.Get()) m->SetGunView(Zooming);
}

void Gun::Zoom(bool zooming) {
    if (!Zooming) return;
    Zooming = zooming;
    if (auto* m = motor.Get()) m->SetGunView(zooming);
}

void Gun::ZoomDelta(int plus) {
    if (!Active) return;
    const int last = std::max(0, static_cast<int>(ZoomFOVLists.size()) - 1);
    const int at = std::clamp(IndexZoom, 0, last);
    // Moves one step whatever the size of plus, and 0 counts as a step back. The ends hold rather
    // than wrap.
    IndexZoom = plus > 0 ? std::min(at + 1, last) : std::max(at - 1, 0);
}

// Resets zoom and height but not cycle or stateTimer, so an interrupted bolt or reload carries on
// when the gun is active again.
void Gun::SetActive(bool active) {
    Active = active;
    gameObject().SetActive(active);
    Zooming = false;
    IndexZoom = 0;
    transform().localPosition(restPosition - Vector3{0, LoweredBy, 0});
    if (auto* cam = NormalCamera.Get()) cam->fieldOfView = normalFOV;
}

}  // namespace hunt
