#!/usr/bin/node
// Holds the emulator's PTZ, imaging, encoder and event operations to the npm
// package "onvif", a client that nobody here wrote: moves and stops, sets,
// recalls and removes preset "3", reads and changes the imaging settings,
// reads the encoder configuration and its options and the audio sources,
// subscribes a consumer and unsubscribes it, and creates a pull point.
//
//   node check_control_with_onvif_npm.js <host> <port> <user> <password> <consumer>
//
// Prints "OK <operation> <json>" per answer and exits 0 when every operation
// was answered in a form the client accepts; else "FAIL <reason>", exit 1.
'use strict';

const path = require('path');
const { Cam } = require(path.join(__dirname, 'node_modules', 'onvif'));

const [host, port, user, password, consumer] = process.argv.slice(2);
if (!host || !port || !consumer) {
    console.error('usage: check_control_with_onvif_npm.js <host> <port> <user> <password> <consumer>');
    process.exit(2);
}

function call(cam, name, ...args) {
    return new Promise((resolve, reject) => {
        cam[name](...args, (error, result) => {
            if (error)
                reject(new Error(name + ': ' + (error.message || error)));
            else
                resolve(result);
        });
    });
}

function report(name, value) {
    console.log('OK ' + name + ' ' + JSON.stringify(value === undefined ? null : value));
}

async function main() {
    const cam = await new Promise((resolve, reject) => {
        const c = new Cam({ hostname: host, port: Number(port), username: user, password,
                            timeout: 10000, autoconnect: false, preserveAddress: true });
        c.on('warning', (w) => reject(new Error('connect warning: ' + w)));
        c.connect((error) => (error ? reject(new Error('connect: ' + error.message)) : resolve(c)));
    });
    report('connect', { profiles: cam.profiles.length });

    await call(cam, 'continuousMove', { x: -0.5, y: 0, onlySendPanTilt: true });
    report('continuousMove');
    await call(cam, 'stop', { panTilt: true, zoom: true });
    report('stop');
    report('setPreset', await call(cam, 'setPreset', { presetName: '3', presetToken: '3' }));
    await call(cam, 'gotoPreset', { preset: '3' });
    report('gotoPreset');
    await call(cam, 'removePreset', { presetToken: '3' });
    report('removePreset');

    const settings = await call(cam, 'getImagingSettings');
    if (typeof settings.brightness !== 'number')
        throw new Error('getImagingSettings: no brightness');
    report('getImagingSettings', settings);
    await call(cam, 'setImagingSettings', { brightness: 60 });
    report('setImagingSettings');

    const token = cam.profiles[0].videoEncoderConfiguration.$.token;
    const encoder = await call(cam, 'getVideoEncoderConfiguration', token);
    if (!encoder.resolution || !encoder.resolution.width)
        throw new Error('getVideoEncoderConfiguration: no resolution');
    report('getVideoEncoderConfiguration', encoder);
    report('getVideoEncoderConfigurationOptions',
           await call(cam, 'getVideoEncoderConfigurationOptions', { configurationToken: token }));
    report('getAudioSources', await call(cam, 'getAudioSources'));

    const subscription = await call(cam, 'subscribe', { url: consumer });
    report('subscribe', subscription.subscriptionReference.address.href);
    await call(cam, 'unsubscribe');
    report('unsubscribe');
    const pull = await call(cam, 'createPullPointSubscription');
    report('createPullPointSubscription', pull.subscriptionReference.address.href);
}

main().then(() => process.exit(0), (error) => {
    console.log('FAIL ' + error.message);
    process.exit(1);
});
