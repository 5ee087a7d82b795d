/*
 * Turns trigger, reload and zoom requests into bullets, sounds, animation and camera changes for
 * one gun. Fire starts or stops a shooting coroutine, which calls Shoot, and Shoot uses up the
 * clip or asks for a reload when it is empty. Reload stops the shooting, waits in a coroutine of
 * its own and only then moves rounds from pack to clip. Zoom requests change the zoom index and
 * the Zooming flag, and Update eases the view and the gun model towards them. The flags for
 * firing, reloading and the finished shot tie these paths together, so a change to one must be
 * checked against the others.
 */
#include "game/hunt/guns/GunV2.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Instantiate.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/ParticleSystem.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/ClipRefill.h"
#include "game/hunt/guns/IdleCamera.h"
#include "game/hunt/guns/Scope.h"
#include "game/hunt/helpers/ParticleSystemController.h"

namespace hunt {

using engine::Vector3;

void GunV2::Describe(engine::FieldTable<GunV2>& t) {
    t.Field("bulletTemplate", &GunV2::bulletTemplate).Field("sleeveTemplate", &GunV2::sleeveTemplate);
    t.Field("bulletForce", &GunV2::bulletForce).Field("sleeveSpawnPoint", &GunV2::sleeveSpawnPoint);
    t.Field("sleeveForce", &GunV2::sleeveForce).Field("fireParticleContainer", &GunV2::fireParticleContainer);
    t.Field("fireParticleTemplate", &GunV2::fireParticleTemplate).Field("infinityClip", &GunV2::infinityClip);
    t.Field("clipSize", &GunV2::clipSize).Field("infinityPack", &GunV2::infinityPack);
    t.Field("autoReload", &GunV2::autoReload).Field("shutterType", &GunV2::shutterType);
    t.Field("reloadingInScope", &GunV2::reloadingInScope).Field("shootSoundDistance", &GunV2::shootSoundDistance);
    t.Field("fireRate", &GunV2::fireRate).Field("spread", &GunV2::spread);
    t.Field("bulletsPerShot", &GunV2::bulletsPerShot).Field("damage", &GunV2::damage);
    t.Field("kickPowerVertical", &GunV2::kickPowerVertical).Field("kickPowerHorizontal", &GunV2::kickPowerHorizontal);
    t.Field("zoomEnabled", &GunV2::zoomEnabled).Field("scopeType", &GunV2::scopeType);
    t.Field("opticalSightSprite", &GunV2::opticalSightSprite);
    t.Field("animatorInSightTransform", &GunV2::animatorInSightTransform);
    t.Field("idleCameraFOV", &GunV2::idleCameraFOV).Field("zoomFactors", &GunV2::zoomFactors);
    t.Field("currentZoom", &GunV2::currentZoom).Field("stateTag", &GunV2::stateTag);
    t.Field("idleAnimState", &GunV2::idleAnimState).Field("zoomInScopeAnimState", &GunV2::zoomInScopeAnimState);
    t.Field("fireAnimState", &GunV2::fireAnimState).Field("rollingShutterTime", &GunV2::rollingShutterTime);
    t.Field("reloadTrigger", &GunV2::reloadTrigger).Field("fireTrigger", &GunV2::fireTrigger);
    t.Field("reloadingTime", &GunV2::reloadingTime).Field("fireAnimTime", &GunV2::fireAnimTime);
    t.Field("templateAudio", &GunV2::templateAudio).Field("soundFire", &GunV2::soundFire);
    t.Field("soundFireDry", &GunV2::soundFireDry).Field("soundRollingShutter", &GunV2::soundRollingShutter);
    t.Field("soundReloadClip", &GunV2::soundReloadClip).Field("soundChangeZoomFactor", &GunV2::soundChangeZoomFactor);
    t.Field("soundFireVolume", &GunV2::soundFireVolume);
    t.Field("soundRollingShutterVolume", &GunV2::soundRollingShutterVolume);
    t.Field("soundReloadClipVolume", &GunV2::soundReloadClipVolume);
    t.Field("soundChangeZoomFactorVolume", &GunV2::soundChangeZoomFactorVolume);
    t.Field("audioParent", &GunV2::audioParent);
    // The cast picks the Reload that takes no arguments.
    t.Method("Reload", static_cast<void (GunV2::*)()>(&GunV2::Reload));
    t.Method("ChangeZoomState", &GunV2::ChangeZoomState).Method("ChangeZoomFactor", &GunV2::ChangeZoomFactor);
}

// The object's name stands in until the gun has its catalogue record.
const std::string& GunV2::LogName() const { return state ? state->id : gameObject().name; }

// Each kind of trouble has its own flag, passed by reference. Some callers run every frame or
// every shot and would otherwise flood the log.
void GunV2::ReportOnce(bool& reported, const char* line) {
    if (reported) return;
    reported = true;
    engine::Log::Warning(std::string(line) + LogName());
}

engine::kits::FirstPersonController* GunV2::FPSmotor() const { return motor.Get(); }

void GunV2::Awake() {
    if (auto* flashTemplate = fireParticleTemplate.Get()) {
        engine::Transform* parent = fireParticleContainer ? &fireParticleContainer->transform() : &transform();
        if (auto* flash = engine::Instantiate(*flashTemplate, parent)) {
            flash->transform().localPosition(engine::Vec::Zero);
            flash->transform().localRotation(engine::Quat::Identity);
            // Each particle system plays while the flash is shown and stops when it is hidden.
            for (auto* system : flash->GetComponentsInChildren<engine::ParticleSystem>(true))
                if (!system->gameObject().GetComponent<ParticleSystemController>())
                    system->gameObject().AddComponent<ParticleSystemController>();
            // Kept hidden until Shoot switches it on.
            flash->SetActive(false);
            muzzleFlash = flash;
        }
    }
    animator = GetComponentInChildren<engine::Animator>(true);
    if (auto* a = animator.Get()) {
        // The model's resting pose, taken before any zoom moves it. Update eases the model back to
        // it when the zoom ends.
        idlePosition = a->transform().localPosition();
        idleRotation = a->transform().localRotation();
    } else {
        engine::Log::Warning(std::string(NO_ANIMATOR) + gameObject().name);
    }
}

// Needs audioParent to be set, which InstantiateAudio sees to before the first call. A copied
// template keeps its other settings, while sound, volume, looping and start behaviour are
// overwritten. Gives none when the template can't be copied.
engine::AudioSource* GunV2::MakeSource(engine::AudioClip* sound, float volume) {
    auto* parent = audioParent.Get();
    engine::GameObject* go = nullptr;
    if (auto* t = templateAudio.Get()) {
        go = engine::Instantiate(t->gameObject(), &parent->transform());
    } else {
        go = &engine::GameObject::Create("Audio source", &parent->transform());
    }
    if (!go) return nullptr;
    go->name = sound ? sound->name : "NONE";
    go->transform().localPosition(engine::Vec::Zero);
    auto* source = go->GetComponent<engine::AudioSource>();
    if (!source) source = &go->AddComponent<engine::AudioSource>();
    source->Stop();
    source->clip = sound;
    source->volume = volume;
    source->loop = false;
    source->playOnAwake = false;
    return source;
}

void GunV2::InstantiateAudio() {
    if (!audioParent) {
        auto& go = engine::GameObject::Create("Audio", &transform());
        go.transform().localPosition(engine::Vec::Zero);
        audioParent = &go;
    }
    if (!templateAudio) engine::Log::Warning(std::string(NO_AUDIO_TEMPLATE) + gameObject().name);
    // Each source is made only when missing, so enabling the gun again doesn't pile up more of
    // them.
    if (!shotSource) shotSource = MakeSource(soundFire.Get(), soundFireVolume);
    if (!reloadSource) reloadSource = MakeSource(soundReloadClip.Get(), soundReloadClipVolume);
    if (!boltSource) boltSource = MakeSource(soundRollingShutter.Get(), soundRollingShutterVolume);
    if (!zoomSource) zoomSource = MakeSource(soundChangeZoomFactor.Get(), soundChangeZoomFactorVolume);
}

void GunV2::OnEnable() {
    InstantiateAudio();
    if (auto* idle = engine::FindObjectOfType<IdleCamera>()) viewCamera = idle->camera();
    if (auto* cam = viewCamera.Get()) {
        cam->fieldOfView = idleCameraFOV;
    } else {
        ReportOnce(reportedCamera, NO_VIEW_CAMERA);
    }
    // Looked up again on each enable, so the gun must already hang below the player's controller
    // to get its kick, aim noise and gun view.
    motor = GetComponentInParent<engine::kits::FirstPersonController>();
    Zooming = false;
    shootLoop = ShootLoop();
}

// A reload cut off here never reaches its last line, so its flag is cleared by hand; otherwise
// Reload would refuse from then on. The rounds move only at the end of a reload, so clip and pack
// keep their counts.
void GunV2::OnDisable() {
    StopAllCoroutines();
    firing = false;
    reloading = false;
}

// Seconds between two shots. The rate is in shots a minute, hence the 60 in the fallback.
float GunV2::ShotPeriod() {
    if (auto period = GunState::PeriodOf(fireRate)) return *period;
    ReportOnce(reportedFireRate, BAD_FIRE_RATE);
    return 60 / GunState::DEFAULT_FIRE_RATE;
}

// Gives a finite factor above zero in every case, because Update divides by it. An index outside
// the list reads the first entry: index 5 of two factors gives the first one.
float GunV2::ZoomFactorAt(int index) {
    if (zoomFactors.empty()) return 1;
    if (index < 0 || static_cast<size_t>(index) >= zoomFactors.size()) index = 0;
    const float f = zoomFactors[static_cast<size_t>(index)];
    if (f > 0 && std::isfinite(f)) return f;
    ReportOnce(reportedZoom, BAD_ZOOM_FACTOR);
    return 1;
}

float GunV2::GetZoomFactor() { return ZoomFactorAt(currentZoom); }

namespace {

// A gun without a sound for this is silent rather than asking the source for nothing.
void PlayOnce(engine::AudioSource* source, engine::AudioClip* sound) {
    if (source && sound) source->PlayOneShot(sound);
}

}  // namespace

void GunV2::SetAnimState(int value) {
    if (auto* a = animator.Get()) a->SetInteger(stateTag, value);
}

void GunV2::PlayDry() {
    // The HUD tells the gun about a held trigger several times a frame: one click per press.
    if (dryClickedThisPress) return;
    // Both Fire and Shoot can ask for the click during one press. The flag lets the first through
    // and is cleared when the trigger is released.
    dryClickedThisPress = true;
    PlayOnce(shotSource.Get(), soundFireDry.Get());
}

void GunV2::Fire(bool fire) {
    if (!fire) {
        firing = false;
        // Arms the next shot of a gun that fires once per press.
        isShotDone = false;
        dryClickedThisPress = false;
        StopCoroutine(shootLoop);
        if (auto* a = animator.Get()) {
            // A trigger the animator hasn't used yet would otherwise play the fire animation after
            // the release.
            a->ResetTrigger(fireTrigger);
            a->SetInteger(stateTag, scopeType == ScopeType::SIGHT && Zooming ? zoomInScopeAnimState : idleAnimState);
        }
        return;
    }
    if (!CanFire()) return;
    const bool loaded = clip > 0 || infinityClip;
    // With an endless clip this is true even without an animator, so the uses below test for the
    // animator again.
    const bool animate = (animator && clip > 0) || infinityClip;
    switch (shutterType) {
        case ShutterType::AUTO:
            if (animate) SetAnimState(fireAnimState);
            firing = true;
            // Started even with an empty clip, because the automatic reload is asked for in Shoot.
            StartCoroutine(shootLoop);
            break;
        case ShutterType::ROLLING:
        case ShutterType::SEMI_AUTO:
        default:
            // One shot per press, and not before the fire animation's time has passed since the
            // last one. With a time of 1.2 s, a press after 0.8 s does nothing yet; if the trigger
            // is still reported as held at 1.2 s, the shot starts then.
            if (!isShotDone && stageTimer >= fireAnimTime) {
                firing = true;
                if (animate)
                    if (auto* a = animator.Get()) a->SetTrigger(fireTrigger);
                StartCoroutine(shootLoop);
                if (shutterType == ShutterType::ROLLING && loaded)
                    if (auto* s = boltSource.Get(); s && s->clip) s->Play();
            }
            break;
    }
    if (clip <= 0 && !infinityClip) PlayDry();
}

// An automatic gun shoots once per period until the loop is stopped. The other types go round the
// same loop, but isShotDone keeps them from shooting again until the trigger is released.
engine::Routine GunV2::ShootLoop() {
    co_await engine::NextFrame();
    for (;;) {
        if (shutterType == ShutterType::AUTO) {
            Shoot();
            isShotDone = true;
            stageTimer = 0;
        } else {
            if (!isShotDone) {
                Shoot();
                stageTimer = 0;
            }
            isShotDone = true;
        }
        // The period is worked out anew after each round, so a changed fire rate counts from the
        // next wait.
        co_await engine::WaitSeconds(ShotPeriod());
    }
}

// Bullets start at the view camera, not at the barrel, so they go where the player looks.
engine::Transform& GunV2::GetBulletSpawnPosition() {
    if (auto* cam = viewCamera.Get()) return cam->transform();
    return transform();
}

// Moves the view direction by a random amount on each axis: a spread of 0.5 shifts each by at most
// 0.05 before the result is made unit length again. A negative spread counts as positive and one
// that isn't finite as none, so the random range is valid. Shoot asks once per bullet, so the
// bullets of one shot scatter separately.
Vector3 GunV2::GetBulletForwardDirection() {
    const Vector3 forward = GetBulletSpawnPosition().forward();
    const float s = std::isfinite(spread) ? std::fabs(spread) : 0.f;
    const float r1 = engine::Random::Range(-s, s);
    const float r2 = engine::Random::Range(-s, s);
    const float r3 = engine::Random::Range(-s, s);
    return engine::Vec::Normalized(forward + Vector3{r1, r2, r3} * 0.1f);
}

void GunV2::Shoot() {
    // With automatic reload on and the pack empty, Reload returns at once; the dry click then
    // comes from Fire.
    if (clip <= 0 && !infinityClip) {
        if (autoReload)
            Reload();
        else
            PlayDry();
        return;
    }
    // A zoomed optical gun has its model hidden behind the overlay, so it shows no flash.
    if (auto* flash = muzzleFlash.Get(); flash && (!Zooming || scopeType == ScopeType::SIGHT)) {
        flash->SetActive(false);
        flash->SetActive(true);   // restarts its particle systems
    }
    int bullets = bulletsPerShot;
    if (bullets < 1) {
        ReportOnce(reportedBullet, NO_BULLETS_PER_SHOT);
        bullets = 1;
    }
    if (auto* bulletT = bulletTemplate.Get()) {
        engine::Transform& muzzle = GetBulletSpawnPosition();
        for (int i = 0; i < bullets; ++i) {
            auto* go = engine::Instantiate(*bulletT, muzzle.position(), muzzle.rotation());
            if (!go) continue;
            // Turned before the push, since the force follows the bullet's own forward direction.
            go->transform().forward(GetBulletForwardDirection());
            if (auto* bullet = go->GetComponent<Bullet>()) {
                bullet->SetOwner(this);
                if (auto* body = go->GetComponent<engine::Rigidbody>())
                    body->AddForce(go->transform().forward() * bulletForce);
            }
        }
    } else {
        // The shot still goes on: kick, sound, event and used round happen without a bullet.
        engine::Log::Warning(std::string(NO_BULLET_TEMPLATE) + LogName());
    }
    if (auto* m = motor.Get()) m->CameraKick(kickPowerVertical, kickPowerHorizontal);
    PlayOnce(shotSource.Get(), soundFire.Get());
    // Raised before the round is taken off, so a handler that reads the clip still sees the count
    // from before the shot.
    GlobalEvents::OnShoot(*this, transform().position());
    if (!infinityClip) {
        // One round per shot, however many bullets it sends out.
        clip -= 1;
        // Saves the total, which GunHanddle splits again at the next spawn: 30 in the clip and 70
        // in the pack save 99 after one shot. A reload only moves rounds between the two, so it
        // has nothing to save.
        if (state && !infinityPack) state->SetAmmo(pack + clip);
    }
    if (shutterType == ShutterType::ROLLING) {
        // The sleeve leaves when the bolt is worked, after the delay. A limited clip is already
        // lowered here, so its last round throws none.
        if (clip > 0) StartCoroutine(ThrowSleeve(rollingShutterTime));
    } else {
        StartCoroutine(ThrowSleeve(0));
    }
}

engine::Routine GunV2::ThrowSleeve(float delay) {
    co_await engine::WaitSeconds(delay);
    // Read after the wait, because the template or the spawn point may have gone in the meantime.
    auto* sleeveT = sleeveTemplate.Get();
    auto* point = sleeveSpawnPoint.Get();
    if (!sleeveT) co_return;
    engine::Transform& at = point ? point->transform() : transform();
    auto* sleeve = engine::Instantiate(*sleeveT, at.position(), at.rotation());
    if (!sleeve) co_return;
    sleeve->transform().forward(at.forward());
    if (auto* body = sleeve->GetComponent<engine::Rigidbody>()) body->AddForce(sleeveForce, engine::ForceMode::Impulse);
}

// Refused during a reload or with nothing in the pack. A full clip is no reason to refuse: the
// reload runs its time and moves no rounds.
void GunV2::Reload() {
    if (reloading || (pack <= 0 && !infinityPack)) return;
    if (!reloadingInScope && zoomEnabled) {
        currentZoom = 0;
        // Must come before the reload begins, because SetZooming refuses any change during a
        // reload that isn't allowed in the scope.
        SetZooming(false);
    }
    firing = false;
    isShotDone = false;
    StopCoroutine(shootLoop);
    StartCoroutine(ReloadRoutine());
}

engine::Routine GunV2::ReloadRoutine() {
    reloading = true;
    OnStartReloading();
    co_await engine::WaitSeconds(reloadingTime);
    OnFinishReloading();
    reloading = false;
}

void GunV2::OnStartReloading() {
    if (auto* a = animator.Get()) a->SetTrigger(reloadTrigger);
    PlayOnce(reloadSource.Get(), soundReloadClip.Get());
}

void GunV2::OnFinishReloading() {
    if (infinityPack) {
        clip = clipSize;
    } else {
        // A short pack fills the clip only partly: 10 of 30 with 5 in the pack gives 15 and 0.
        RefillClip(clip, pack, clipSize);
    }
    if (auto* a = animator.Get()) a->ResetTrigger(reloadTrigger);
}

void GunV2::SetZooming(bool zooming) {
    // A refused request leaves Zooming as it was, even when it asked to switch the zoom off.
    if ((reloading && !reloadingInScope) || !zoomEnabled) return;
    Zooming = zooming;
    auto* scopeObject = scopeRef ? &scopeRef->gameObject() : nullptr;
    auto* m = motor.Get();
    // A gun with a plain sight stays in view and plays its aiming state, without the overlay. For
    // other types the overlay and the gun's view take turns.
    if (scopeType == ScopeType::SIGHT) {
        if (scopeObject) scopeObject->SetActive(false);
        if (m) m->SetGunView(true);
        SetAnimState(zooming ? zoomInScopeAnimState : idleAnimState);
    } else {
        if (scopeObject) scopeObject->SetActive(zooming);
        if (m) m->SetGunView(!zooming);
    }
}

// Steps through the factors in a circle, with index 0 as the unzoomed state. Three factors go 0,
// 1, 2 and back to 0, where the zoom switches off; a single factor stays at 0 and never zooms.
void GunV2::ChangeZoomFactor() {
    if (!zoomEnabled || (reloading && !reloadingInScope)) return;
    if (zoomFactors.empty()) {
        ReportOnce(reportedNoZooms, NO_ZOOM_FACTORS);
        return;
    }
    const int n = static_cast<int>(zoomFactors.size());
    if (currentZoom < 0 || currentZoom >= n) currentZoom = 0;
    currentZoom = (currentZoom + 1) % n;
    SetZooming(currentZoom > 0);
}

void GunV2::Update() {
    const float dt = engine::Time::deltaTime();
    // Time since the last shot, which Fire compares with the animation time.
    stageTimer += dt;
    if (auto* m = motor.Get()) m->SetAimNoise(Zooming);
    // The share of the remaining way covered in this frame: 0.02 s gives 0.2, and 0.1 s or more
    // gives 1. Without the clamp a slow frame would overshoot the target.
    const float k = engine::Math::Clamp01(10 * dt);
    auto* cam = viewCamera.Get();
    auto* model = animator ? &animator->transform() : nullptr;
    if (!Zooming) {
        if (cam) cam->fieldOfView += (idleCameraFOV - cam->fieldOfView) * k;
        if (model) {
            model->localPosition(engine::Vec::Lerp(model->localPosition(), idlePosition, k));
            model->localRotation(engine::Quat::Slerp(model->localRotation(), idleRotation, k));
        }
        return;
    }
    // The view narrows by the factor: an idle field of view of 60 at factor 4 eases towards 15.
    // Without factors it stays where it is.
    if (cam && !zoomFactors.empty()) cam->fieldOfView += (idleCameraFOV / GetZoomFactor() - cam->fieldOfView) * k;
    // Only a gun with a plain sight moves its model into the aiming pose.
    if (auto* pose = animatorInSightTransform.Get(); model && pose && scopeType == ScopeType::SIGHT) {
        model->localPosition(engine::Vec::Lerp(model->localPosition(), pose->transform().localPosition(), k));
        model->localRotation(engine::Quat::Slerp(model->localRotation(), pose->transform().localRotation(), k));
    }
}

}  // namespace hunt
